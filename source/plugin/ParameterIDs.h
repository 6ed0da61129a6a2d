/*
 * Holds the string IDs under which each parameter is registered, saved in the state tree and
 * looked up again; changing one breaks the match with states already saved under it.
 */
#pragma once

// The IDs of the host parameters: the keys shared by the processor, the editor's
// attachments and the preset files.
namespace ParameterIDs
{
inline constexpr const char* gain = "gain";
inline constexpr const char* pluckPosition = "pluckpos";
inline constexpr const char* pluckWidth = "pluckwidth";
inline constexpr const char* pickupPosition = "pickuppos";
inline constexpr const char* attackTime = "attacktime";
inline constexpr const char* decayTime = "decaytime";
inline constexpr const char* dampedDecayTime = "dampeddecaytime";
inline constexpr const char* accuracy = "accuracy";
inline constexpr const char* pickupLFOAmount = "pickuplfoamount";
// The default state text holds this parameter as 0.9999999403953552, which applyDefaultState keeps
// as written.
inline constexpr const char* pickupLFOFrequency = "pickuplfofreq";
inline constexpr const char* pickupLFOPhase = "pickuplfophase";
inline constexpr const char* pluckAmplitudeVelocitySensitivity = "pluckampvelsens";
inline constexpr const char* pluckPositionVelocitySensitivity = "pluckposvelsens";
inline constexpr const char* accuracyMode = "accuracymode";
inline constexpr const char* dampingMode = "dampingmode";
inline constexpr const char* exciter = "exciter";
// Its rounded index is compared with LowNoteProtection::off to decide whether notes are checked at
// all.
inline constexpr const char* lowNoteProtection = "lownoteprotect";
} // namespace ParameterIDs
