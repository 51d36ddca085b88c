#pragma once
// The table's sharp pictures for big screens lie in their own archive beside the game's.

// The sharp archive's name; it lies beside res044.pak.
inline constexpr const char* SharpArchiveName = "res044hd.pak";

// Opens the sharp archive and has the display draw from it, unless the player asked for the
// classic picture (DX.ClassicPicture). Without the archive the table is drawn as it always was;
// an archive that is there but cannot be read is said so on stderr, and the same happens.
void FindSharpPictures();
