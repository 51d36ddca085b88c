#pragma once
// Helpers shared by the platform tests: a private temporary folder, pictures made in memory,
// and an open headless display whose shutdown is recorded instead of ending the process
// (support/shutdown_record.h).

#include "platform/dx_types.h"
#include "platform/shutdown.h"
#include "support/shutdown_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

struct TempFolder {
    std::string Path; // ends with '/'
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
};

// A w x h surface whose pixel (x, y) is PatternColor(x, y): every pixel says where it came from.
SurfaceHandle PatternSurface(int w, int h);
uint16_t PatternColor(int x, int y);
// A surface of one colour.
SurfaceHandle SolidSurface(int w, int h, uint16_t color);
// Every pixel, row after row.
std::vector<uint16_t> PixelsOf(SurfaceHandle s);

// Each test starts from a fresh DX, opens an 800 x 600 windowed display on the dummy video
// driver and fills the back buffer with Background; the shutdown at the end is recorded.
class DisplayTest : public ::testing::Test {
  protected:
    static constexpr uint16_t Background = 0x0841;
    void SetUp() override;
    void TearDown() override;
    std::vector<std::string> ShutdownMessages;
};
