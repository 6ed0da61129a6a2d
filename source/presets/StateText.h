#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

// The check that every text from outside (a host's state chunk, a preset file)
// passes before JUCE's XML reader sees it, and the parse behind it.
//
// JUCE 7's reader does not survive hostile text (deep nesting overflows its stack,
// a processing instruction inside an element can make it loop for ever, invalid
// UTF-8 at the end makes it read past the buffer) and accepts text that is not
// XML (unfinished tags at the end, closing tags of another name, an attribute
// given twice, of which its element and a value tree built from it keep different
// ones). The check refuses all of that, and everything else the plug-in's own
// states and presets never contain, in time linear in the text's size (a scan for
// valid UTF-8, then one over the markup); what it accepts is a well-formed XML
// document:
// - at most maxStateTextBytes bytes; the text ends at the first zero byte, as it
//   does for the reader;
// - valid UTF-8 (no overlong forms, surrogates or code points above U+10FFFF),
//   optionally opened by a byte order mark, and no control character other than
//   tab, line feed and carriage return;
// - an optional XML declaration ("<?xml ...?>") as the first thing after white
//   space, then comments and white space, one root element, comments and white space;
// - no DOCTYPE, entity declaration or other "<!" markup besides comments and CDATA
//   sections, and no processing instruction besides the declaration;
// - elements nested at most maxStateTextDepth deep, each closed by a tag of its own
//   name; names of ASCII letters, digits and "_:.-", not starting with a digit,
//   "." or "-";
// - attributes separated by white space, quoted, without "<", each name at most
//   once per element and none starting with "base64:" (a value tree would decode
//   such an attribute into a second, binary property of the rest of the name);
// - "&" only in the references "&amp;", "&lt;", "&gt;", "&quot;", "&apos;" and
//   numeric ones to a code point from 1 to U+10FFFF other than a surrogate.
//
// Pure functions of their arguments: safe on any thread.
constexpr std::size_t maxStateTextBytes = 64 * 1024;
constexpr int maxStateTextDepth = 16;

bool isReadableStateText (const char* text, std::size_t numBytes);

// The text parsed by juce::XmlDocument when the check accepts it (without its byte
// order mark); null when the check refuses it or the reader finds no element.
std::unique_ptr<juce::XmlElement> parseStateText (const char* text, std::size_t numBytes);
