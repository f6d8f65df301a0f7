// Field lists written once per type: chained to the parent's, with enumerations and
// asset handles shown and set by name, and room files checked against them.
#include <gtest/gtest.h>

#include <map>

#include "runtime/core/field_access.hpp"
#include "runtime/core/world.hpp"

namespace {

// Checks that an object's fields can be listed, read, set and compared by name, using a two-level
// type whose members cover numbers, an enumeration, asset handles and an instance reference. The
// names struct turns handles into text and back from small fixed vectors, and the tests hand it to
// the conversion calls. as_json gathers a listing in visiting order, while the table tests set one
// field on a new Child and read it back. room_check passes the same type and names to a world,
// which then judges the text of a room file.
class Base : public rt::Instance {
    RT_OBJECT(Base, rt::Instance)
    RT_FIELDS(speed, lives)
  public:
    double speed = 1.5;
    int lives = 3;
};

// The order inside RT_FIELDS is the listing order, so the tests that pick a field by position
// depend on it.
class Child : public Base {
    RT_OBJECT(Child, Base)
    RT_FIELDS(state, wallet, look, hit, goal, target)
  public:
    RT_ENUM(mood, calm, angry, asleep)
    mood state = mood::angry;
    // 64 bits wide, because the tests store 3000000000, which is above the 32-bit maximum of
    // 2147483647.
    std::int64_t wallet = 0;
    rt::sprite_id look = rt::sprite_id::none;
    rt::sound_id hit = rt::sound_id::none;
    rt::room_id goal = rt::room_id::none;
    rt::instance_ref target;
};

// Names for the handles: two sprites, one sound, the rooms of the table.
struct names : rt::handle_names {
    std::vector<std::string> sprites{"sprA", "sprB"}, sounds{"sndHit"}, rooms{"a", "b"};
    // A handle's index is its position in the vector. Anything outside the vector gives an empty
    // string and is never used to read it: with two sprites, 1 gives sprB and 2 gives "".
    template <class Id>
    static std::string at(const std::vector<std::string>& v, Id id) {
        const int i = rt::index_of(id);
        return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)] : "";
    }
    // The reverse of at: an exact, case-sensitive search in which the first match wins, so sprB
    // becomes handle 1. A name that is not found becomes Id::none, which is how a caller can tell
    // a misspelt asset.
    template <class Id>
    static Id find(const std::vector<std::string>& v, std::string_view n) {
        for (size_t i = 0; i < v.size(); ++i)
            if (v[i] == n) return static_cast<Id>(i);
        return Id::none;
    }
    std::string sprite_name(rt::sprite_id id) const override { return at(sprites, id); }
    std::string sound_name(rt::sound_id id) const override { return at(sounds, id); }
    std::string room_name(rt::room_id id) const override { return at(rooms, id); }
    rt::sprite_id find_sprite(std::string_view n) const override {
        return find<rt::sprite_id>(sprites, n);
    }
    rt::sound_id find_sound(std::string_view n) const override {
        return find<rt::sound_id>(sounds, n);
    }
    rt::room_id find_room(std::string_view n) const override { return find<rt::room_id>(rooms, n); }
};

// The lister holds the instance by reference, so it must not outlive it.
rt::field_lister own_fields(rt::Instance& i) {
    return [&i](rt::field_visitor& v) { i.list_fields(v); };
}

// Returns pairs in a vector and not a map, so that the order of the listing is part of what gets
// compared.
std::vector<std::pair<std::string, std::string>> as_json(rt::Instance& i, const names* n) {
    std::vector<std::pair<std::string, std::string>> out;
    rt::for_each_field(own_fields(i), [&](const char* name, const rt::field_value& v) {
        out.emplace_back(name, rt::field_to_json(v, n));
    });
    return out;
}

TEST(fields, a_child_lists_its_parents_fields_first_and_shows_each_kind_by_name) {
    Child c;
    const names n;
    c.look = rt::sprite_id{1};
    c.hit = rt::sound_id{0};
    c.goal = rt::room_id{1};
    c.wallet = 3000000000;
    // No world exists here; the reference is listed as its bare id, without looking up an
    // instance.
    c.target.id = 100004;
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"speed", "1.5"},         {"lives", "3"},       {"state", "\"angry\""},
        {"wallet", "3000000000"}, {"look", "\"sprB\""}, {"hit", "\"sndHit\""},
        {"goal", "\"b\""},        {"target", "100004"},
    };
    EXPECT_EQ(as_json(c, &n), expected);
    // A handle that names nothing is null; an enumeration value without a name its number.
    c.look = rt::sprite_id::none;
    // 7 matches none of the three names, so the listing has to fall back to the number.
    c.state = static_cast<Child::mood>(7);
    const auto shown = as_json(c, &n);
    // Positions count the two parent fields first: speed 0, lives 1, state 2, wallet 3, look 4.
    EXPECT_EQ(shown[2].second, "7");
    EXPECT_EQ(shown[4].second, "null");
}

TEST(fields, text_sets_each_kind_by_name_and_refuses_what_does_not_fit) {
    const names n;
    struct row {
        const char* field;
        const char* text;
        bool ok;
        const char* shown;  // the field's JSON afterwards
    };
    // Where ok is false, shown is the field's default, which proves that a refused text leaves the
    // value alone. For wallet, 2.5 is not whole and 1e300 is far beyond 64 bits.
    const row rows[] = {
        {"state", "asleep", true, "\"asleep\""},
        {"state", "sideways", false, "\"angry\""},
        {"state", "1", false, "\"angry\""},  // by name only
        {"look", "sprA", true, "\"sprA\""},
        {"look", "sprNope", false, "null"},
        {"hit", "sndHit", true, "\"sndHit\""},
        {"goal", "b", true, "\"b\""},
        {"goal", "c", false, "null"},
        {"wallet", "3000000000", true, "3000000000"},
        {"wallet", "2.5", false, "0"},
        {"wallet", "1e300", false, "0"},
        {"lives", "4", true, "4"},
        {"speed", "fast", false, "1.5"},
    };
    for (const row& r : rows) {
        // A new object for each row keeps an earlier success from showing up as a later row's
        // unchanged value.
        Child c;
        std::string error;
        const bool ok = rt::set_field(rt::fields_of(c), r.field, r.text, error, &n);
        EXPECT_EQ(ok, r.ok) << r.field << " = " << r.text << ": " << error;
        // A refusal must also say which field it was about.
        if (!ok) {
            EXPECT_NE(error.find(r.field), std::string::npos) << error;
        }
        rt::field_value v;
        ASSERT_TRUE(rt::get_field(rt::fields_of(c), r.field, v));
        EXPECT_EQ(rt::field_to_json(v, &n), r.shown) << r.field << " = " << r.text;
    }
}

TEST(fields, enumerations_and_handles_compare_as_their_names) {
    const names n;
    Child c;
    // Index 0 is a real room, so it must read as "a" and not as an unset handle.
    c.goal = rt::room_id{0};
    rt::field_value v;
    double number = 0;
    ASSERT_TRUE(rt::get_field(rt::fields_of(c), "state", v));
    // An enumeration offers no number, which leaves its name as the thing to compare.
    EXPECT_FALSE(rt::field_as_number(v, number));
    EXPECT_EQ(rt::field_text(v, &n), "angry");
    ASSERT_TRUE(rt::get_field(rt::fields_of(c), "goal", v));
    EXPECT_EQ(rt::field_text(v, &n), "a");
}

struct room_check : ::testing::Test {
    rt::sprite_table sprites;
    names n;

    // Gives "" for a good file and the message otherwise. A parse failure gets a prefix, so it
    // cannot pass for one of the expected check messages.
    std::string check(const char* rooms_text) {
        // Declared before the world, so it is destroyed after it.
        rt::room_table rooms;
        std::string error;
        if (!rooms.parse(rooms_text, error, "test/rooms.txt")) return "parse: " + error;
        rt::world w(sprites, rooms);
        // Makes the name Child known to the check; a name that is not registered, such as Chlid,
        // is reported as an unknown object.
        w.register_type(Child::type());
        w.asset_names = &n;
        return w.check_rooms(error) ? "" : error;
    }
};

TEST_F(room_check, names_the_file_and_line_of_anything_unknown) {
    struct row {
        const char* instance_line;  // the third line of the file
        const char* message;        // "" when the room is fine
    };
    const row rows[] = {
        {"Child 0 0 state=calm look=sprA goal=b lives=2", ""},
        {"Chlid 0 0", "test/rooms.txt line 3: unknown object 'Chlid'"},
        {"Child 0 0 wings=2", "test/rooms.txt line 3: Child: unknown field 'wings'"},
        {"Child 0 0 state=furious",
         "test/rooms.txt line 3: Child: field 'state' has no value named 'furious'"},
        {"Child 0 0 look=sprZ",
         "test/rooms.txt line 3: Child: field 'look' has no asset named 'sprZ'"},
        {"Child 0 0 goal=nowhere",
         "test/rooms.txt line 3: Child: field 'goal' has no asset named 'nowhere'"},
        {"Child 0 0 lives=many",
         "test/rooms.txt line 3: Child: field 'lives' needs a whole number from -2147483648 to "
         "2147483647, not 'many'"},
    };
    for (const row& r : rows) {
        const std::string text =
            std::string("room a 10 10\nroom b 10 10\n") + r.instance_line + "\n";
        EXPECT_EQ(check(text.c_str()), r.message) << r.instance_line;
    }
}

}  // namespace
