/*
 * Reads the ad unit identifiers from text and hands them out by system and format. parse fills the
 * two platform_units line by line, stops at the first bad line, and at the end checks that no unit
 * is missing; load_file feeds it a file.
 */
#include "game/services/ad_units.hpp"

#include "runtime/core/text_file.hpp"
#include "runtime/core/words.hpp"
#include "runtime/services/ad_service.hpp"

namespace snow {

const std::string& ad_units::platform_units::of(rt::ad_format f) const {
    switch (f) {
        case rt::ad_format::banner:
            return banner;
        case rt::ad_format::interstitial:
            return interstitial;
        case rt::ad_format::rewarded_video:
            return rewarded_video;
        default:
            // Also the answer for a format not named above.
            return rewarded_interstitial;
    }
}

// Null for systems other than the two phones; callers must rule those out before using the result.
const ad_units::platform_units* ad_units::for_os(rt::os_type os) const {
    if (os == rt::os_type::android) return &android;
    if (os == rt::os_type::ios) return &ios;
    return nullptr;
}

bool ad_units::parse(std::string_view text, std::string& error, const std::string& source) {
    rt::line_reader in(text);
    std::string_view line;
    int n = 0;
    while (in.next(line)) {
        // Counts blank and comment lines too, so that the number in an error matches the text.
        ++n;
        rt::word_reader words(rt::before_comment(line));
        std::string platform, slot, id;
        if (!words.read(platform)) continue;
        const std::string where = source + " line " + std::to_string(n) + ": ";
        // Exactly three words: a missing identifier and a stray fourth word are both refused.
        if (!words.read(slot, id) || !words.at_end()) {
            error = where + "expected PLATFORM SLOT ID";
            return false;
        }
        platform_units* p = platform == "android" ? &android : platform == "ios" ? &ios : nullptr;
        if (!p) {
            error = where + "unknown platform '" + platform + "'";
            return false;
        }
        std::string* target = slot == "BANNER_ID"                  ? &p->banner
                              : slot == "INTERSTITIAL_ID"          ? &p->interstitial
                              : slot == "REWANTED_ID"              ? &p->rewarded_video
                              : slot == "REWANTED_INTERSTITIAL_ID" ? &p->rewarded_interstitial
                                                                   : nullptr;
        if (!target) {
            error = where + "unknown slot '" + slot + "'";
            return false;
        }
        // A filled field means the slot was seen before. For the same reason parse needs an object
        // that is still empty: a second call on a filled one fails.
        if (!target->empty()) {
            error = where + platform + " " + slot + " is given twice";
            return false;
        }
        *target = id;
    }
    // Missing units show only after the last line, as the lines may come in any order.
    for (const auto& [name, p] : {std::pair{"android", &android}, std::pair{"ios", &ios}}) {
        for (rt::ad_format f : rt::all_ad_formats) {
            if (p->of(f).empty()) {
                error = source + ": no " + name + " unit for " + rt::ad_format_name(f);
                return false;
            }
        }
    }
    return true;
}

bool ad_units::load_file(const std::string& path, std::string& error) {
    std::string text;
    // If the read fails, parse is not run. The path serves as the source name in parse's errors.
    return rt::read_text_file(path, text, error) && parse(text, error, path);
}

}  // namespace snow
