/*
 * Reads one archive through zebPAK and through PhysicsFS and compares the two results. The names
 * from both sides are gathered and compared first; then our reader saves each entry to a scratch
 * file, whose size and bytes are held against the directory and against what PhysicsFS returns.
 * PhysicsFS keeps its state for the whole process, so the helpers work only between PHYSFS_init
 * and PHYSFS_deinit.
 */
#include "physfs_crosscheck.h"

#include "resources/zeb_pak.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>
#include <physfs.h>

#include <algorithm>
#include <map>

namespace {

std::string PhysFsError() {
    return PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
}

// Every file PhysicsFS sees below `folder`, with its full path.
void CollectFiles(const std::string& folder, std::vector<std::string>& files) {
    char** names = PHYSFS_enumerateFiles(folder.c_str());
    ASSERT_NE(names, nullptr) << PhysFsError();
    for (char** name = names; *name != nullptr; ++name) {
        // The root is the empty string, so its files come out as "a" and not "/a", the form our
        // reader's names have.
        const std::string path = folder.empty() ? *name : folder + "/" + *name;
        PHYSFS_Stat stat;
        if (PHYSFS_stat(path.c_str(), &stat) != 0 && stat.filetype == PHYSFS_FILETYPE_DIRECTORY)
            CollectFiles(path, files);
        else
            files.push_back(path);
    }
    PHYSFS_freeList(names);
}

std::string ReadWithPhysFs(const std::string& name) {
    PHYSFS_File* file = PHYSFS_openRead(name.c_str());
    if (file == nullptr) {
        ADD_FAILURE() << "PhysicsFS cannot open " << name << ": " << PhysFsError();
        return {};
    }
    // PHYSFS_fileLength gives -1 when the length is unknown; without the clamp to 0 the cast would
    // ask for a huge string.
    std::string bytes(static_cast<std::size_t>(std::max<PHYSFS_sint64>(PHYSFS_fileLength(file), 0)),
                      '\0');
    const PHYSFS_sint64 read = PHYSFS_readBytes(file, bytes.data(), bytes.size());
    PHYSFS_close(file);
    EXPECT_EQ(read, static_cast<PHYSFS_sint64>(bytes.size())) << name;
    return bytes;
}

} // namespace

void ExpectSameAsPhysFs(const std::string& archivePath) {
    SCOPED_TRACE(archivePath);
    zebPAK pak;
    ASSERT_TRUE(pak.OpenQ2Pak(archivePath)) << pak.LastError();
    ASSERT_NE(PHYSFS_init(nullptr), 0) << PhysFsError();
    if (PHYSFS_mount(archivePath.c_str(), "/", 0) == 0) {
        ADD_FAILURE() << "PhysicsFS cannot mount it: " << PhysFsError();
        PHYSFS_deinit();
        return;
    }

    std::vector<std::string> theirs;
    CollectFiles("", theirs);
    std::map<std::string, int32_t> ours; // name -> index
    // NumEntrys() serves as the last index here, not as a count, hence the <=.
    for (int32_t i = 0; i <= pak.NumEntrys(); ++i) {
        const std::string field = pak.EntryName(i);
        // A name that fills its field has no NUL: find gives npos and substr keeps the whole
        // field.
        const std::string name = field.substr(0, field.find('\0'));
        EXPECT_TRUE(ours.emplace(name, i).second) << "the archive holds " << name << " twice";
    }
    std::vector<std::string> ourNames;
    for (const auto& [name, index] : ours)
        ourNames.push_back(name);
    // The map already hands out our names in order, so only this list needs sorting.
    std::sort(theirs.begin(), theirs.end());
    EXPECT_EQ(ourNames, theirs);

    ScratchFolder scratch;
    for (const auto& [name, index] : ours) {
        SCOPED_TRACE(name);
        const std::string out = scratch / "entry";
        ASSERT_TRUE(pak.SaveFileFromPAK(index, out)) << pak.LastError();
        const std::string bytes = ReadFile(out);
        EXPECT_EQ(static_cast<std::size_t>(pak.EntrySize(index)), bytes.size());
        EXPECT_TRUE(bytes == ReadWithPhysFs(name)) << "the bytes differ";
    }
    PHYSFS_deinit();
}
