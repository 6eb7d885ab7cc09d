/*
 * Gives fuzz targets one shared set-up per process and a way to clear leftovers between inputs.
 * The first get() makes a scratch folder and points the FileUtils singleton at it, so a target can
 * write() its input there and pass the same relative name to engine code. Calling afterInput()
 * last keeps cached results from answering for the next input.
 */
#include "FuzzEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/AutoreleasePool.h"
#include "base/MainThreadQueue.h"
#include "image/SpriteFrameCache.h"
#include "image/TextureCache.h"
#include "label/BMFontConfiguration.h"
#include "platform/FileUtils.h"

using namespace engine;

FuzzEnvironment& FuzzEnvironment::get() {
    static FuzzEnvironment environment;
    return environment;
}

FuzzEnvironment::FuzzEnvironment() {
    std::string pattern = "/tmp/tooth-fuzz-XXXXXX";
    const char* made = mkdtemp(pattern.data());
    // Paths are joined by plain concatenation, so both outcomes must end with a slash.
    folder_ = made ? std::string(made) + "/" : std::string("/tmp/");
    MainThreadQueue::getInstance().setMainThread();
    FileUtils::getInstance()->setResourceRoot(folder_);
    FileUtils::getInstance()->setWritablePath(folder_ + "writable/");
    FileUtils::getInstance()->createDirectory(folder_ + "writable/");
}

FuzzEnvironment::~FuzzEnvironment() {
    std::error_code ec;
    // The fallback folder isn't ours to delete. The error_code overload reports a failed removal
    // without throwing from the destructor.
    if (folder_ != "/tmp/") std::filesystem::remove_all(folder_, ec);
}

void FuzzEnvironment::write(const std::string& relative, const uint8_t* data, size_t size) const {
    const std::filesystem::path path = folder_ + relative;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void FuzzEnvironment::afterInput() const {
    AutoreleasePool::getInstance().clear();
    BMFontConfiguration::purgeCache();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
}
