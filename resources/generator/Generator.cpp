/*
 * Turns a catalogue into files in three stages: checks of the entries and committed files, the
 * building of a task list, and a pool of threads that works through it. Run supplies the first two
 * stages and the task bodies, and runTasks lends each task the rasterizer of its thread. Tasks
 * hold pointers to Run and into the catalogue, so both must stay unchanged until the pool has
 * joined. Errors travel outward as strings and gain the entry's line, then the catalogue's path.
 */
#include "Generator.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include <rapidjson/document.h>

#include "FontWriter.h"
#include "GlyphRasterizer.h"
#include "ManifestWriter.h"
#include "Mp3Decoder.h"
#include "OutputFolder.h"
#include "ParticleWriter.h"
#include "Placeholder.h"
#include "SceneFileCheck.h"
#include "SkeletonWriter.h"
#include "SoundWriter.h"
#include "Sizes.h"
#include "Utf8.h"
#include "base/Value.h"
#include "minigames/PhysicsShapeFile.h"
#include "platform/Plist.h"

namespace resgen {

namespace {

namespace fs = std::filesystem;

using Task = std::function<bool(GlyphRasterizer&, std::string&)>;

// The kinds that validate accepts. collectTasks has no branch for frame, text, scene and shapes,
// because frames are drawn by their sheet and the other three are copied. A new generated kind
// needs a name here and a branch there; with the name alone it would pass the check and yield no
// output.
const std::set<std::string> kKinds = {"picture", "frame", "sheet", "sound", "font", "skeleton",
                                      "particle", "imagelist", "atlaslist", "manifest", "text", "scene", "shapes"};

std::string where(const CatalogueEntry& entry) {
    return "line " + std::to_string(entry.line) + " (" + entry.path + "): ";
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, so callers must look at ok to tell it from an empty file.
std::string readFile(const fs::path& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the tasks on `threads` workers, each with its own glyph rasterizer;
// the first failure is reported.
bool runTasks(const std::vector<Task>& tasks, unsigned threads, std::string& error) {
    // Shared by all workers; the atomic increment hands each index to exactly one of them, so the
    // task list needs no lock.
    std::atomic<size_t> next{0};
    std::mutex errorLock;
    std::string firstError;
    auto worker = [&] {
        GlyphRasterizer glyphs;
        // A failed task does not stop the others: the loop goes on until the list is used up. When
        // several tasks fail, the one reported depends on timing.
        for (size_t i = next++; i < tasks.size(); i = next++) {
            std::string reason;
            if (!tasks[i](glyphs, reason)) {
                std::lock_guard<std::mutex> lock(errorLock);
                if (firstError.empty()) firstError = reason;
            }
        }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread is a worker too: with 4 threads, 3 are created here,
    // and with 1 none is.
    for (unsigned i = 1; i < threads; ++i) pool.emplace_back(worker);
    worker();
    for (auto& thread : pool) thread.join();
    // After the joins no worker is left, so firstError can be read without the lock.
    error = firstError;
    return firstError.empty();
}

// The checks and task bodies of one generator run. The methods are const and keep no results in
// the object, which lets tasks on different threads share it; what they share for writing is out_,
// whose write must therefore bear concurrent calls.
class Run {
public:
    Run(const Generator::Options& options, const Catalogue& catalogue, OutputFolder& out)
        : options_(options), catalogue_(catalogue), out_(out) {}

    // Has to pass before collectTasks, which skips kinds it does not know and would drop a
    // misspelt entry silently.
    bool validate(std::string& error) const {
        for (const CatalogueEntry& entry : catalogue_.entries()) {
            if (!kKinds.count(entry.kind)) {
                error = where(entry) + "unknown kind " + entry.kind;
                return false;
            }
            // A frame gets no task of its own, so one that names no existing sheet would never be
            // drawn.
            if (entry.kind == "frame") {
                const CatalogueEntry* sheet = catalogue_.find(entry.get("sheet"));
                if (!sheet || sheet->kind != "sheet") {
                    error = where(entry) + "sheet= must name a sheet entry";
                    return false;
                }
            }
        }
        for (const CatalogueEntry* sheet : catalogue_.ofKind("sheet")) {
            if (framesOf(*sheet).empty()) {
                error = where(*sheet) + "a sheet without frames";
                return false;
            }
        }
        return true;
    }

    // Copies the committed tree, then checks that each text, scene and shapes entry has its file
    // there and that scenes and shapes can be read. An empty filesDir is accepted only while the
    // catalogue has no entries of these three kinds.
    bool copyCommitted(std::string& error) const {
        if (!options_.filesDir.empty() && !out_.copyTree(options_.filesDir, error)) return false;
        for (const char* kind : {"text", "scene", "shapes"}) {
            for (const CatalogueEntry* entry : catalogue_.ofKind(kind)) {
                if (options_.filesDir.empty() || !fs::is_regular_file(fs::path(options_.filesDir) / entry->path)) {
                    error = where(*entry) + "no committed file for this " + kind + " entry";
                    return false;
                }
            }
        }
        for (const CatalogueEntry* entry : catalogue_.ofKind("scene")) {
            bool ok = false;
            std::string text = readFile(fs::path(options_.filesDir) / entry->path, ok);
            if (!ok || !SceneFileCheck::check(text, catalogue_, error)) {
                // SceneFileCheck leaves its reason in error; a failed read leaves none, so it gets
                // its own message.
                error = where(*entry) + (ok ? error : "cannot read the committed file");
                return false;
            }
        }
        for (const CatalogueEntry* entry : catalogue_.ofKind("shapes")) {
            if (!checkShapes(*entry, error)) return false;
        }
        return true;
    }

    // Read with the game's own shape-file rules, so a shipped file always loads.
    bool checkShapes(const CatalogueEntry& entry, std::string& error) const {
        bool ok = false;
        const std::string text = readFile(fs::path(options_.filesDir) / entry.path, ok);
        if (!ok) {
            error = where(entry) + "cannot read the committed file";
            return false;
        }
        // The parsed bodies are thrown away afterwards; only whether read accepts them matters
        // here.
        const engine::ValueMap root = engine::Plist::readMap(text.data(), text.size(), entry.path);
        PhysicsShapeFile::Definitions bodies;
        std::string reason;
        if (!PhysicsShapeFile::read(root, 1, bodies, reason)) {
            error = where(entry) + "not a physics-shape file: " + reason;
            return false;
        }
        return true;
    }

    // Lists the work without doing it, apart from gathering font characters, whose language files
    // are read here so that a bad one ends the run before a task starts.
    bool collectTasks(std::vector<Task>& tasks, std::string& error) const {
        for (const CatalogueEntry& entry : catalogue_.entries()) {
            // The lambdas below copy this pointer; it aims at the catalogue's own element, not at
            // a loop variable that would be gone when the task runs.
            const CatalogueEntry* e = &entry;
            if (entry.kind == "picture") {
                tasks.push_back([this, e](GlyphRasterizer& glyphs, std::string& reason) { return picture(*e, glyphs, reason); });
            } else if (entry.kind == "sheet") {
                tasks.push_back([this, e](GlyphRasterizer& glyphs, std::string& reason) { return sheet(*e, glyphs, reason); });
            } else if (entry.kind == "sound") {
                tasks.push_back([this, e](GlyphRasterizer&, std::string& reason) { return sound(*e, reason); });
            } else if (entry.kind == "font") {
                std::set<char32_t> characters;
                if (!fontCharacters(entry, characters, error)) return false;
                // The set is captured by value because the local one dies at the end of this
                // branch.
                tasks.push_back([this, e, characters](GlyphRasterizer& glyphs, std::string& reason) {
                    return font(*e, characters, glyphs, reason);
                });
            } else if (entry.kind == "skeleton") {
                tasks.push_back([this, e](GlyphRasterizer& glyphs, std::string& reason) { return skeleton(*e, glyphs, reason); });
            } else if (entry.kind == "particle") {
                tasks.push_back([this, e](GlyphRasterizer&, std::string& reason) { return particle(*e, reason); });
            } else if (entry.kind == "imagelist" || entry.kind == "atlaslist") {
                tasks.push_back([this, e](GlyphRasterizer&, std::string& reason) { return preloadList(*e, reason); });
            } else if (entry.kind == "manifest") {
                tasks.push_back([this, e](GlyphRasterizer&, std::string& reason) {
                    return out_.write(e->path, ManifestWriter::json(*e), reason);
                });
            }
        }
        return true;
    }

private:
    // Frames point at their sheet and not the reverse, so each call scans all frame entries. An
    // empty result is what validate rejects.
    std::vector<const CatalogueEntry*> framesOf(const CatalogueEntry& sheet) const {
        std::vector<const CatalogueEntry*> frames;
        for (const CatalogueEntry* frame : catalogue_.ofKind("frame")) {
            if (frame->get("sheet") == sheet.path) frames.push_back(frame);
        }
        return frames;
    }

    // Draws one placeholder picture and encodes it by file extension: .jpg and .jpeg become JPEG,
    // anything else PNG.
    bool picture(const CatalogueEntry& entry, GlyphRasterizer& glyphs, std::string& error) const {
        Placeholder look;
        if (!Placeholder::fromEntry(entry, look, error)) {
            error = where(entry) + error;
            return false;
        }
        Canvas canvas = look.draw(glyphs);
        std::string extension = fs::path(entry.path).extension().string();
        std::vector<unsigned char> bytes = extension == ".jpg" || extension == ".jpeg" ? canvas.encodeJpeg()
                                                                                        : canvas.encodePng();
        // An empty buffer is how the encoders report failure.
        if (bytes.empty()) {
            error = where(entry) + "cannot encode the picture";
            return false;
        }
        return out_.write(entry.path, bytes, error);
    }

    // Gathers the looks of all frames of a sheet and lets SheetWriter produce the description and
    // its texture together.
    bool sheet(const CatalogueEntry& entry, GlyphRasterizer& glyphs, std::string& error) const {
        std::vector<SheetWriter::Frame> frames;
        for (const CatalogueEntry* frame : framesOf(entry)) {
            SheetWriter::Frame item;
            item.name = frame->path;
            if (!Placeholder::fromEntry(*frame, item.look, error)) {
                // Names the frame's line and not the sheet's, since the faulty text stands there.
                error = where(*frame) + error;
                return false;
            }
            frames.push_back(item);
        }
        // Without a texture attribute the picture sits beside the sheet under the same stem:
        // ui/icons.plist gets ui/icons.png.
        std::string texture = entry.get("texture", fs::path(entry.path).replace_extension(".png").generic_string());
        // A null key stands for unsealed output; the pointer leads into the options, which outlive
        // the tasks.
        const SheetWriter::Key* key = options_.sealSheets ? &options_.key : nullptr;
        if (!SheetWriter::write(entry.path, texture, frames, key, glyphs, out_, error)) {
            error = where(entry) + error;
            return false;
        }
        return true;
    }

    // Encodes a sound of the catalogue's length and decodes it again in memory, so one that comes
    // out wrong is reported before anything is written.
    bool sound(const CatalogueEntry& entry, std::string& error) const {
        double seconds = 0;
        if (!Sizes::seconds(entry.size, seconds)) {
            error = where(entry) + "a sound's size is its length, like 0.5s";
            return false;
        }
        std::vector<unsigned char> bytes;
        std::string reason;
        if (!SoundWriter::mp3(entry.path, seconds, bytes, reason) || !decodesToItsLength(bytes, seconds, reason)) {
            error = where(entry) + reason;
            return false;
        }
        return out_.write(entry.path, bytes, error);
    }

    // Decoded as a player decodes it, the sound is as long as the catalogue
    // says: the headless audio engine times it by the same length.
    static bool decodesToItsLength(const std::vector<unsigned char>& bytes, double seconds, std::string& error) {
        Mp3Decoder::Result decoded;
        if (!Mp3Decoder::decode(bytes, decoded, error)) {
            error = "the MP3 written does not decode: " + error;
            return false;
        }
        // The comparison is exact, with no tolerance: one sample more or less fails, as does a
        // second channel or another sample rate.
        const size_t expected = SoundWriter::sampleCount(seconds);
        if (decoded.sampleRate != SoundWriter::kSampleRate || decoded.channels != 1 || decoded.samples != expected) {
            error = "the MP3 written decodes to " + std::to_string(decoded.samples) + " samples at " +
                    std::to_string(decoded.sampleRate) + " Hz, not " + std::to_string(expected);
            return false;
        }
        return true;
    }

    // Collects what a font must be able to show: printable ASCII, 32 to 126, plus each character
    // used in the languages listed in langs. The set removes duplicates and keeps the characters
    // in code order, which is also the order of the font's char lines.
    bool fontCharacters(const CatalogueEntry& entry, std::set<char32_t>& characters, std::string& error) const {
        for (char32_t c = 32; c < 127; ++c) characters.insert(c);
        std::istringstream codes(entry.get("langs"));
        std::string code;
        while (std::getline(codes, code, ',')) {
            // Lets stray commas pass, so "en,,th" reads two files.
            if (code.empty()) continue;
            fs::path file = fs::path(options_.filesDir) / "language" / (code + ".json");
            bool ok = false;
            std::string text = readFile(file, ok);
            rapidjson::Document document;
            if (!ok || document.Parse(text.c_str(), text.size()).HasParseError() || !document.IsObject()) {
                error = where(entry) + "cannot read the letters of " + file.string();
                return false;
            }
            for (const auto& member : document.GetObject()) {
                // Only top-level strings are read; numbers, arrays and nested objects add no
                // characters.
                if (!member.value.IsString()) continue;
                for (char32_t c : Utf8::decode(member.value.GetString())) {
                    // Leaves out control characters such as the line breaks inside texts, which
                    // need no glyph.
                    if (c >= 32) characters.insert(c);
                }
            }
        }
        return true;
    }

    bool font(const CatalogueEntry& entry, const std::set<char32_t>& characters, GlyphRasterizer& glyphs,
              std::string& error) const {
        double size = 0;
        // Accepts 6 to 200 inclusive; a fraction is cut off below, so 24.5 is rendered at 24.
        if (!Sizes::number(entry.size, size) || size < 6 || size > 200) {
            error = where(entry) + "a font's size is its glyph height in pixels";
            return false;
        }
        if (!FontWriter::write(entry.path, static_cast<int>(size), characters, glyphs, out_, error)) {
            error = where(entry) + error;
            return false;
        }
        return true;
    }

    bool skeleton(const CatalogueEntry& entry, GlyphRasterizer& glyphs, std::string& error) const {
        SkeletonWriter::Spec spec;
        // The short circuit keeps write from running on a spec that fromEntry could not fill;
        // either way the reason is in error.
        if (!SkeletonWriter::fromEntry(entry, spec, error) || !SkeletonWriter::write(spec, glyphs, out_, error)) {
            error = where(entry) + error;
            return false;
        }
        return true;
    }

    // Needs no rasterizer, as the result is text alone. An empty string from ParticleWriter means
    // failure, with the reason in error.
    bool particle(const CatalogueEntry& entry, std::string& error) const {
        std::string text = ParticleWriter::plist(entry, error);
        if (text.empty()) {
            error = where(entry) + error;
            return false;
        }
        return out_.write(entry.path, text, error);
    }

    // Writes a plist array of paths: pictures for an imagelist, sheets for an atlaslist. The
    // preload attribute counts by its presence, whatever its value, and with no match an empty
    // array is still written.
    bool preloadList(const CatalogueEntry& entry, std::string& error) const {
        std::string kind = entry.kind == "imagelist" ? "picture" : "sheet";
        engine::ValueVector paths;
        for (const CatalogueEntry* item : catalogue_.ofKind(kind)) {
            if (item->has("preload")) paths.emplace_back(item->path);
        }
        return out_.write(entry.path, engine::Plist::toXml(engine::Value(paths)), error);
    }

    // References to objects owned by Generator::run, which must outlive this object and the tasks
    // made from it.
    const Generator::Options& options_;
    const Catalogue& catalogue_;
    OutputFolder& out_;
};

}  // namespace

// The order matters: validate guards the later steps, and tasks start only once the committed
// files have passed their checks. A failure in any step returns early.
bool Generator::run(const Options& options, std::string& error) {
    Catalogue catalogue;
    if (!catalogue.load(options.cataloguePath, error)) {
        error = options.cataloguePath + ": " + error;
        return false;
    }
    OutputFolder out(options.outDir);
    Run run(options, catalogue, out);
    std::vector<Task> tasks;
    if (!run.validate(error) || !run.copyCommitted(error) || !run.collectTasks(tasks, error)) {
        error = options.cataloguePath + ": " + error;
        return false;
    }
    // hardware_concurrency may return 0 when the count is unknown, hence the minimum of 1.
    unsigned threads = options.threads ? options.threads : std::max(1u, std::thread::hardware_concurrency());
    if (!runTasks(tasks, threads, error)) {
        error = options.cataloguePath + ": " + error;
        return false;
    }
    // Reached only when each task has succeeded, so a failed run never gets to the finishing step.
    return out.finish(error);
}

}  // namespace resgen
