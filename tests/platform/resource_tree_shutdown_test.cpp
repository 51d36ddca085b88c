// The platform's part in the resource tree: the background JPEG turned into the bitmap the
// loader reads, and the tree removed by the shutdown.

#include "platform_fixture.h"
#include "solid_jpeg.h"

#include "platform/shutdown.h"
#include "platform/surfaces.h"
#include "resources/app_paths.h"
#include "resources/pak_format.h"
#include "resources/resource_tree.h"
#include "support/shutdown_record.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {
void PutLong(std::string& out, int32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// An archive of named entries: header, the data one after the other, then the directory.
void WritePak(const std::string& path,
              const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string data, directory;
    for (const auto& [name, bytes] : entries) {
        std::string field = name;
        field.resize(PakNameSize, '\0');
        directory += field;
        PutLong(directory, static_cast<int32_t>(PakHeaderSize + data.size()));
        PutLong(directory, static_cast<int32_t>(bytes.size()));
        data += bytes;
    }
    std::string pak(PakSignature, 4);
    PutLong(pak, static_cast<int32_t>(PakHeaderSize + data.size()));
    PutLong(pak, static_cast<int32_t>(directory.size()));
    std::ofstream(path, std::ios::binary) << pak << data << directory;
}
} // namespace

TEST(ResourceTreeShutdown, BackgroundIsConvertedAndTheShutdownRemovesTheTree) {
    TempFolder app;
    AppDir = app.Path;
    ArchiveName = "res044.pak";
    WritePak(app.Path + ArchiveName,
             {{"Sounds_CARD_FLIP.WAV", "RIFF"},
              {"Bitmaps_Back_800x600.jpg",
               std::string(reinterpret_cast<const char*>(SolidJpeg), sizeof SolidJpeg)}});
    // A reported shutdown does not end the process, so the tree's exit hook does not run: the
    // tree's removal is registered for the shutdown, as a headless game does.
    AtShutdown(DeleteResourceTree);
    std::string error;
    PictureConverter convert = JpegToBmp;
    ASSERT_TRUE(UnpackResources(convert, error)) << error;
    const std::string root = ResourceRoot;
    ASSERT_FALSE(root.empty());

    SurfaceHandle background = nullptr;
    PictureError pictureError;
    ASSERT_TRUE(LoadPictureSurface(root + "res/Bitmaps/Back_800x600.bmp", background, pictureError))
        << pictureError.Description;
    EXPECT_EQ(SurfaceWidth(background), 16);
    ReleaseSurface(background);

    std::vector<std::string> messages;
    RecordShutdownsIn(messages);
    EXPECT_EQ(ShutdownMessageOf([] { ShutdownDX(""); }), "");
    StopRecordingShutdowns();
    EXPECT_EQ(messages, std::vector<std::string>{""});
    EXPECT_FALSE(std::filesystem::exists(root));
    EXPECT_TRUE(ResourceRoot.empty());
    AppDir.clear();
}
