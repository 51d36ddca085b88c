#pragma once
// The Quake II PAK format: a 12-byte header ("PACK", directory offset, directory length), then
// a directory of 64-byte entries (56-byte name, data position, data length). Little-endian,
// signed 32-bit numbers. Shared by the reader and by the tool that builds the game's archive.

#include <cstddef>

inline constexpr char PakSignature[4] = {'P', 'A', 'C', 'K'};
inline constexpr std::size_t PakHeaderSize = 12;
inline constexpr std::size_t PakEntrySize = 64;
inline constexpr std::size_t PakNameSize = 56;
// No game archive comes near this many entries (the game's own has a few hundred); a directory
// that claims more is refused from the header alone, before it is allocated or read.
inline constexpr std::size_t MaxPakEntries = 65536;
