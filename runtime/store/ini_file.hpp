// A plain INI file: "[section]" lines followed by "key=value" lines, kept in file order.
// Blank lines and lines starting with ';' or '#' are comments. Keys and values are
// trimmed of blanks; a value that needs its blanks, quotes or line breaks kept is written
// in double quotes with \" \\ \n \r escapes. Every line ends with a line break. A file
// with any other kind of line, or whose last line has no line break (cut short), is
// damaged: it is set aside and the backup loads instead (see atomic_file.hpp).
//
//   rt::ini_file f;
//   f.load(path);                                   // a missing file reads as empty
//   double v = f.read_real("save1", "sfx volume", 1);
//   f.write_real("save1", "sfx volume", 0);
//   f.save(path);                                   // atomic, keeps NAME.bak
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/store/atomic_file.hpp"

namespace rt {

class ini_file {
  public:
    struct entry {
        std::string key, value;
        bool operator==(const entry&) const = default;
    };
    struct section {
        std::string name;
        std::vector<entry> entries;
        bool operator==(const section&) const = default;
    };

    // Replaces the contents with the file's (or its backup's). False, with the contents
    // empty, when neither could be read; a missing file is not an error to the caller,
    // who simply reads defaults.
    bool load(const std::string& path, const load_options& options = {});
    // Writes the contents atomically. False when the file could not be replaced.
    bool save(const std::string& path, file_ops* ops = nullptr, file_error* error = nullptr) const;

    // Replaces the contents with the parsed text; false (contents empty) when the text
    // is not INI.
    bool parse(std::string_view text);
    std::string text() const;

    // The stored text, or `def` when the key is absent.
    std::string read_string(std::string_view sec, std::string_view key, std::string_view def) const;
    // The stored number, or `def` when the key is absent or its text is not a number.
    double read_real(std::string_view sec, std::string_view key, double def) const;
    // False (nothing changes) for names the format cannot hold: a section with ']' or a
    // line break, a key that is empty or holds '=' or a line break, or starts with
    // '[', ';' or '#'; names with blanks at either end or a NUL.
    bool write_string(std::string_view sec, std::string_view key, std::string_view value);
    bool write_real(std::string_view sec, std::string_view key, double value);

    bool key_exists(std::string_view sec, std::string_view key) const;
    void key_delete(std::string_view sec, std::string_view key);
    bool section_exists(std::string_view sec) const;
    void section_delete(std::string_view sec);

    const std::vector<section>& sections() const { return sections_; }
    bool operator==(const ini_file&) const = default;

  private:
    const std::string* find(std::string_view sec, std::string_view key) const;
    std::vector<section> sections_;
};

}  // namespace rt
