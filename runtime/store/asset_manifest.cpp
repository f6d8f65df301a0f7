/*
 * Checks an asset's bytes against the SHA-1 recorded under its file name in the manifest beside
 * it, and words the log line for a refused asset. file_matches_manifest reads the file, then
 * leaves the verdict to matches_manifest, which also serves callers that already hold the bytes.
 */
#include "runtime/store/asset_manifest.hpp"

#include "runtime/core/text_file.hpp"
#include "runtime/core/words.hpp"
#include "runtime/store/atomic_file.hpp"
#include "runtime/store/sha1.hpp"

namespace rt {

namespace {

std::string name_of(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The hash the manifest gives `name`; empty when it names no such file.
std::string recorded_hash(const std::string& manifest, const std::string& name) {
    line_reader lines(manifest);
    std::string_view line;
    while (lines.next(line)) {
        // Hash, two spaces, name: in "ab12  a.png" the gap is at 4 and the name starts at 6. Lines
        // without a gap are skipped, and the first match wins.
        const size_t gap = line.find("  ");
        if (gap == std::string_view::npos) continue;
        if (line.substr(gap + 2) == name) return std::string(line.substr(0, gap));
    }
    return {};
}

}  // namespace

bool matches_manifest(const std::string& path, std::string_view bytes, std::string& error) {
    const std::string manifest_path = folder_of(path) + "/" + manifest_file_name;
    // A folder with no manifest accepts everything, but one whose manifest cannot be read refuses.
    if (system_file_ops().kind(manifest_path) == entry_kind::none) return true;
    std::string manifest;
    if (!read_text_file(manifest_path, manifest, error)) return false;
    const std::string want = recorded_hash(manifest, name_of(path));
    if (want.empty()) {
        error = "not in the build's " + std::string(manifest_file_name);
        return false;
    }
    // Compared as text, so the manifest must spell hashes exactly as sha1_hex does.
    if (sha1_hex(bytes) != want) {
        error = "damaged: its bytes differ from the ones the build wrote";
        return false;
    }
    return true;
}

namespace {
// Shared by the writer and the recogniser of the line, so a rewording cannot part them.
constexpr std::string_view refused_words = " is not what the build wrote (";
}

std::string refused_asset_line(const std::string& path, const std::string& why,
                               const std::string& outcome) {
    return path + std::string(refused_words) + why + "); " + outcome;
}

bool tells_a_refused_asset(std::string_view line) {
    return line.find(refused_words) != std::string_view::npos;
}

bool file_matches_manifest(const std::string& path, std::string& error) {
    const read_result r = system_file_ops().read(path);
    if (r.state != read_result::status::ok) {
        error = r.state == read_result::status::missing ? "missing"
                                                        : file_error{path, r.error}.reason();
        return false;
    }
    return matches_manifest(path, r.bytes, error);
}

}  // namespace rt
