#pragma once

// The state the processor applies when it is built: the parameter tree "state"
// as XML text, 807 bytes, no XML declaration and no line end after the last line.
extern const char* const defaultStateXml;
