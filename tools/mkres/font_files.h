#pragma once
// The Debian font files the archive's lettering comes from (credits in docs/artwork-credits.md).

inline constexpr const char* HandwritingFont =
    "/usr/share/fonts/truetype/rufscript/Rufscript010.ttf";
inline constexpr const char* SevenSegmentFont =
    "/usr/share/fonts/truetype/dseg/DSEG7Classic-Bold.ttf";
// DSEG7 has no M and only seven-segment shapes for other letters; the fourteen-segment face of
// the same family draws them in the same style.
inline constexpr const char* FourteenSegmentFont =
    "/usr/share/fonts/truetype/dseg/DSEG14Classic-Bold.ttf";
inline constexpr const char* DecorativeFont =
    "/usr/share/fonts/opentype/cherrybomb/CherryBomb-Regular.otf";
// For any character a face above lacks.
inline constexpr const char* FallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
