#pragma once
// A temporary folder of the test's own that $TMPDIR points at while it is held: what the game
// unpacks goes there, and the test can see that nothing is left behind.

#include <string>
#include <vector>

class PrivateTmpDir {
  public:
    // Makes the folder (its name starting with `prefix`) and points $TMPDIR at it; false when
    // no folder can be made.
    bool Make(const std::string& prefix);
    // Puts $TMPDIR back as it was and removes the folder with everything in it.
    void Release();

    // Without a trailing '/'.
    const std::string& Path() const { return path_; }
    // The names of what is in the folder.
    std::vector<std::string> Entries() const;

  private:
    std::string path_;
    std::string saved_;
    bool hadOne_ = false;
};
