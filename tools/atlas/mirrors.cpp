/*
 * Works out which sprite frames are shown as the flip of another frame, and whether the rider's
 * layers flip as one stack. plan_mirrors gives the table's frames one running number and stores,
 * for a mirrored frame, the number of the frame it flips; it has to succeed before
 * frame_source::mirrored is asked, since that indexes both vectors. mirrored_stack_fault needs no
 * such plan: it asks the sprite table directly and compares layer, pose and variant, which
 * rider_layer_of and variant_of read from the names.
 */
#include "mirrors.hpp"

#include <iterator>

namespace atlas_tool {
namespace {

// The variant a rider sprite's name ends in ("_3"; "" for the default outfit).
std::string variant_of(const std::string& name) {
    const size_t u = name.find_last_of('_');
    // Only digits up to the end of the name count, so "snowboarder_body_left_3" gives "_3", while
    // "snowboarder_body_left" and a bare trailing underscore give "".
    const bool numbered = u != std::string::npos && u + 1 < name.size() &&
                          name.find_first_not_of("0123456789", u + 1) == std::string::npos;
    return numbered ? name.substr(u) : "";
}

}  // namespace

bool rider_layer_of(const std::string& name, int& layer, int& pose) {
    const std::string prefix = "snowboarder_";
    if (name.rfind(prefix, 0) != 0) return false;
    std::string rest = name.substr(prefix.size());
    const size_t digits = rest.find_last_not_of("0123456789");
    // "body_left_3" is cut to "body_left". The underscore is required: "body3" stays whole and
    // then matches no layer.
    if (digits != std::string::npos && digits + 1 < rest.size() && rest[digits] == '_')
        rest.resize(digits);
    for (int l = 0; l < static_cast<int>(std::size(rider_layers)); ++l)
        for (int p = 0; p < static_cast<int>(std::size(rider_poses)); ++p)
            if (rest == std::string(rider_layers[l]) + rider_poses[p]) {
                layer = l;
                pose = p;
                return true;
            }
    return false;
}

bool plan_mirrors(const rt::sprite_table& sprites, frame_source& src, std::string& error) {
    src.first.clear();
    size_t frames = 0;
    for (size_t i = 0; i < sprites.size(); ++i) {
        src.first.push_back(frames);
        frames += static_cast<size_t>(sprites.get(static_cast<rt::sprite_id>(i)).frames);
    }
    // npos marks a frame as drawn until the second pass finds a twin. The numbering has to be
    // finished by then, as a twin may belong to a sprite further down the table.
    src.twin.assign(frames, std::string::npos);
    for (size_t i = 0; i < sprites.size(); ++i) {
        const rt::sprite_def& d = sprites.get(static_cast<rt::sprite_id>(i));
        for (int f = 0; f < d.frames; ++f) {
            std::string name;
            int tf = 0;
            if (!d.mirrored(f, name, tf)) continue;
            const rt::sprite_id t = sprites.find(name);
            const auto refuse = [&](const char* why) {
                error = d.name + " frame " + std::to_string(f) + " mirrors " + name + ": " + why;
                return false;
            };
            if (t == rt::sprite_id::none) return refuse("no such sprite");
            const rt::sprite_def& td = sprites.get(t);
            if (td.width != d.width || td.height != d.height || td.xorigin != d.xorigin ||
                td.yorigin != d.yorigin || td.resolution != d.resolution)
                return refuse("another box, origin or resolution");
            if (tf >= td.frames) return refuse("no such frame");
            std::string again;
            int g = 0;
            // A twin is followed one step only, so chains are refused, and with them a frame that
            // names itself.
            if (td.mirrored(tf, again, g)) return refuse("a mirrored frame itself");
            src.twin[src.first[i] + static_cast<size_t>(f)] =
                src.first[static_cast<size_t>(t)] + static_cast<size_t>(tf);
        }
    }
    return true;
}

std::string mirrored_stack_fault(const rt::sprite_table& sprites, const std::vector<size_t>& stack,
                                 int frame) {
    int twin_pose = -1, twin_frame = -1, drawn = 0;
    for (size_t s : stack) {
        const rt::sprite_def& d = sprites.get(static_cast<rt::sprite_id>(s));
        std::string twin;
        int f = 0;
        if (!d.mirrored(frame, twin, f)) {
            ++drawn;
            continue;
        }
        int l = 0, p = 0, tl = 0, tp = 0;
        rider_layer_of(d.name, l, p);
        if (!rider_layer_of(twin, tl, tp) || tl != l || variant_of(twin) != variant_of(d.name))
            return d.name + " mirrors " + twin + ", another layer or variant";
        // The first mirrored layer sets the pose and frame that the later ones must repeat; -1
        // means none has been seen yet.
        if (twin_frame >= 0 && (tp != twin_pose || f != twin_frame))
            return d.name + " frame " + std::to_string(frame) +
                   " mirrors another frame than the other layers";
        twin_pose = tp;
        twin_frame = f;
    }
    // All layers drawn or all mirrored is fine, and so is an empty stack; with 2 drawn out of 7
    // the stack is refused.
    if (drawn > 0 && drawn < static_cast<int>(stack.size()))
        return "rider frame " + std::to_string(frame) + " mirrored in some layers only";
    return {};
}

}  // namespace atlas_tool
