/*
 * Turns a line-based text description into the items of a dialog or property page built at run
 * time. Reading and adding are separate steps: the first splits the lines into raw text fields
 * grouped by page, the second interprets the fields of one page and passes them to the mixin.
 * Reading guarantees at least five fields per item, so the adding step indexes those directly and
 * fetches the optional rest through helpers that tolerate absent fields. Unknown kinds and flags
 * therefore come to light only when a page is added. Both steps report failure by returning false
 * with a message in error.
 */
#include "RunTimeItems.h"

#include "foundation/Currency.h"

#include "fields/EntryNo.h"

#include "ui/rundlg/DynDataMixin.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// Keeps empty parts, since a field's position carries its meaning. An empty string gives no parts
// at all.
std::vector<std::string> Split(const std::string& s, char sep)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep))
        parts.push_back(part);
    // getline reports no empty part after a final separator, so it is added here: "a,b," gives
    // "a", "b" and "".
    if (!s.empty() && s.back() == sep)
        parts.emplace_back();
    return parts;
}

// Accepts an empty text for no flags, a number, or names joined by '+', as in "OPTIONAL+NEW_LINE".
// After a failure flags may hold the bits of the names before the unknown one, so the caller must
// not use it.
bool Flags(const std::string& text, DWORD& flags, std::string& error)
{
    static const std::map<std::string, DWORD> names = {
        {"LABEL_ABOVE", DYN_LABEL_ABOVE},
        {"NEW_COLUMN", DYN_NEW_COLUMN},
        {"OPTIONAL", DYN_OPTIONAL},
        {"NEW_LINE", DYN_NEW_LINE},
        {"GROUP_START", DYN_GROUP_START},
        {"GROUP_END", DYN_GROUP_END},
        {"SEPARATOR", DYN_SEPARATOR},
        {"POSITIVE_ALLOWED", DYN_POSITIVE_ALLOWED},
        {"NEGATIVE_ALLOWED", DYN_NEGATIVE_ALLOWED},
        {"YESNO_RADIO", DYN_YESNO_RADIO},
        {"LEFT_TEXT", DYN_LEFT_TEXT},
        {"RADIO_ACROSS", DYN_RADIO_ACROSS},
        {"LINK_WIDE", DYN_LINK_WIDE},
        {"DIGITS_ONLY", DYN_DIGITS_ONLY},
        {"LABEL_OFFSET", DYN_LABEL_OFFSET},
        {"FLOW_ACROSS", DYN_FLOW_ACROSS},
        {"CHOICE_RADIO", DYN_CHOICE_RADIO},
        {"CHOICE_BY_INDEX", DYN_CHOICE_BY_INDEX},
        {"CHOICE_SORTED", DYN_CHOICE_SORTED},
        {"DISABLED", DYN_DISABLED},
        {"READ_ONLY", DYN_READ_ONLY},
        {"OWNER_DRAWN_BUTTON", DYN_OWNER_DRAWN_BUTTON},
        {"STRETCH", DYN_STRETCH},
        {"GROUP_ACROSS", DYN_GROUP_ACROSS},
        {"LINK_NARROW", DYN_LINK_NARROW},
        {"LINK_STYLE_112", DYN_LINK_STYLE_112},
    };
    flags = 0;
    if (text.empty())
        return true;
    if (text[0] >= '0' && text[0] <= '9') {
        // Base 0 lets the prefix choose the base: "0x10" is 16, but "010" is octal and gives 8.
        flags = DWORD(std::strtoul(text.c_str(), nullptr, 0));
        return true;
    }
    // A trailing or doubled '+' yields an empty name, which is refused as unknown.
    for (const std::string& name : Split(text, '+')) {
        auto it = names.find(name);
        if (it == names.end()) {
            error = "unknown flag " + name;
            return false;
        }
        flags |= it->second;
    }
    return true;
}

// Empty text gives an empty array, while "a,,b" gives three entries. There is no escape, so an
// entry cannot contain a comma.
CStringArray List(const std::string& text)
{
    CStringArray a;
    for (const std::string& s : Split(text, ','))
        a.Add(s.c_str());
    return a;
}

// The fallback applies to an absent or empty field only; text that is not a number gives 0.
int Int(const std::vector<std::string>& f, size_t i, int fallback = 0)
{
    return i < f.size() && !f[i].empty() ? std::atoi(f[i].c_str()) : fallback;
}

// An absent field and an empty one look the same to the caller.
std::string Str(const std::vector<std::string>& f, size_t i)
{
    return i < f.size() ? f[i] : std::string();
}

}  // namespace

bool ReadRunTimeItems(const std::string& path, RunTimeItemsFile& file, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    // Cleared only once the stream is open, so an unreadable path leaves the caller's data as it
    // was. A later error leaves the pages read so far.
    file = RunTimeItemsFile();
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number in an error message matches the line in
        // the file.
        ++number;
        // Removes what a CRLF line end leaves behind when the stream does not translate it;
        // otherwise the last field would carry the '\r' and a blank line would count as an item.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        // The line is not empty here, so there is at least one part and fields[0] exists.
        std::vector<std::string> fields = Split(line, '|');
        if (fields[0] == "caption") {
            file.caption = Str(fields, 1);
        } else if (fields[0] == "page") {
            file.sheet = true;
            file.pages.push_back({Str(fields, 1), {}});
        } else {
            // Items ahead of any page line go to an unnamed page, and sheet is not set for them.
            // This is how a plain dialog is described.
            if (file.pages.empty())
                file.pages.push_back({"", {}});
            if (fields.size() < 5) {
                error = path + ":" + std::to_string(number) + ": an item needs kind, label, help, flags and group";
                return false;
            }
            file.pages.back().items.push_back(std::move(fields));
        }
    }
    return true;
}

bool AddRunTimeItems(const RunTimeItemsFile::Page& page, CDynDataDlgOrPageMixin& m, std::string& error)
{
    // Items are added in file order. An error stops at the bad item, with the earlier ones already
    // added to m.
    for (const auto& f : page.items) {
        DWORD flags = 0;
        if (!Flags(f[3], flags, error))
            return false;
        const CString label = f[1].c_str(), help = f[2].c_str(), group = f[4].c_str();
        const std::string& kind = f[0];
        if (kind == "text") {
            m.AddTextItem(label, help, flags, group, Str(f, 5).c_str(), Int(f, 6, 20), Int(f, 7), Int(f, 8));
        } else if (kind == "multi") {
            m.AddMultiTextItem(label, help, flags, group, Str(f, 5).c_str(), Int(f, 6, 30), Int(f, 7, 3), Int(f, 8, -1),
                               Int(f, 9, -1));
        } else if (kind == "int") {
            m.AddIntItem(label, help, flags, group, Int(f, 5), Int(f, 6), Int(f, 7, 100));
        } else if (kind == "date") {
            // "2001-02-03" becomes 2001, 2, 3; an empty field has no parts and gives 0, 0, 0.
            const std::vector<std::string> ymd = Split(Str(f, 5), '-');
            m.AddDateItem(label, help, flags, group, CDateYMD(Int(ymd, 0), Int(ymd, 1), Int(ymd, 2)));
        } else if (kind == "currency") {
            const std::string amount = Str(f, 5);
            m.AddCurrencyItem(label, help, flags, group,
                              amount.empty() ? CCurrencyAmount()
                                             : CCurrencyAmount(CurrencyAmountFromDouble(std::atof(amount.c_str())), 1));
        } else if (kind == "yesno") {
            // The texts are held in named strings so that the pointers stay valid during the call.
            // An empty one is passed as nullptr.
            const std::string a = Str(f, 6), b = Str(f, 7), c = Str(f, 8);
            m.AddBOOLItem(label, help, flags, group, Int(f, 5), a.empty() ? nullptr : a.c_str(),
                          b.empty() ? nullptr : b.c_str(), c.empty() ? nullptr : c.c_str());
        } else if (kind == "button") {
            m.AddPushButtonItem(label, help, flags, group);
        } else if (kind == "choice") {
            m.AddSelectItem(label, help, flags, group, List(Str(f, 5)), nullptr, Str(f, 6).c_str(), Int(f, 7));
        } else if (kind == "choiceindex") {
            const std::string others = Str(f, 8);
            // Named because its address is passed below; the array lives only until the end of
            // this branch.
            const CStringArray otherTexts = List(others);
            m.AddSelectItemByIndex(label, help, flags, group, List(Str(f, 5)), nullptr, Int(f, 6), Int(f, 7),
                                   others.empty() ? nullptr : &otherTexts, Int(f, 9, 5));
        } else if (kind == "link") {
            m.AddRefItem(label, help, flags, group, ENTRY_NONE, 0, nullptr, Int(f, 5), Str(f, 6).c_str());
        } else {
            error = "unknown item kind " + kind;
            return false;
        }
    }
    return true;
}
