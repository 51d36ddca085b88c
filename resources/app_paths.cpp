#include "resources/app_paths.h"

std::string AppDir;
std::string ResourceRoot;
