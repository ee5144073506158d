// Reading the gene configuration: extension blocks, comments, continuations, description,
// notes and version lines, sections, the goto check and the notes codes.
#include "genetics/GeneConfigLoader.h"

#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageBox.h"

#include "foundation/Crc.h"
#include "foundation/FileKinds.h"
#include "foundation/StringUtil.h"
#include "foundation/TeaCipher.h"
#include "foundation/Terms.h"

#include "genetics/Genome.h"
#include "genetics/PopulationDefaults.h"

#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {
// The one owner of the configuration in use. Pointers from the getters below are borrowed and end
// when the set is reloaded, deleted or replaced.
std::unique_ptr<CGenomeSet> s_current;
// Remembers a failed load so that an unforced reload returns at once instead of reading the file
// and showing the message again.
BOOL s_lastLoadFailed = FALSE;
CString s_lastError;
CString s_maleSuffix = " (M)";
CString s_femaleSuffix = " (F)";

const char* const kUnavailable =
    "The gene configuration file has not been selected, or contains an error. To set up the gene configuration, "
    "select 'Mendelian Genetics' from the Configure menu.";

// The notes keyword of another program; its lines are not ours.
const char* const kForeignNotesKeyword = "noteslv";

CString FileKindName(int kind)
{
    return kind == FILEKIND_GENETICS ? "standard gene configuration " : (kind ? "gene configuration " : "");
}

// Codes 1 and 5 pick the open and read wordings, any other the general one. The open wording
// continues after the path, so the path gets a trailing space: FILEKIND_TEXT gives 'Failed to open
// gene configuration file Genetics.Txt for read access'.
CString FormatGeneticsFileError(int code, LPCTSTR path, int kind)
{
    const char* format = "Cannot access %sfile %s";
    switch (code) {
    case 1:
        format = "Failed to open %sfile %sfor read access";
        break;
    case 5:
        format = "Failed to read from %sfile %s";
        break;
    default:
        break;
    }
    CString s;
    CString p(path);
    if (code == 1)
        p += " ";
    s.Format(format, FileKindName(kind), p);
    return s;
}

// The enciphered form: a 4-byte CRC-32 of the padded text, then the text padded with NULs to
// whole 8-byte blocks, each block enciphered with TEA under this key.
const DWORD kGeneConfigKey[4] = {0x50656469, 0x76617247, 0x656E6574, 0x69637321};
}  // namespace

// FALSE leaves text empty. The smallest valid input is 12 bytes, the 4-byte checksum and one
// block; a length such as 15 is refused because 11 bytes are not whole blocks. The checksum covers
// the deciphered bytes with their padding, so it is compared before the NULs are stripped.
BOOL DecipherGeneConfiguration(const CByteArray& data, CString& text)
{
    text.Empty();
    const INT_PTR length = data.GetSize();
    if (length < 12 || (length - 4) % 8 != 0)
        return FALSE;
    const BYTE* p = data.GetData();
    const DWORD stored = static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 | static_cast<DWORD>(p[2]) << 16 |
                         static_cast<DWORD>(p[3]) << 24;
    std::vector<BYTE> plain(static_cast<size_t>(length - 4));
    for (size_t i = 0; i < plain.size(); i += 8) {
        DWORD in[2], out[2];
        // Copied as raw bytes into words in the machine's own order, just as
        // EncipherGeneConfiguration does; the two must stay alike or files no longer decipher.
        memcpy(in, p + 4 + i, 8);
        TeaDecipherBlock(in, out, kGeneConfigKey);
        memcpy(&plain[i], out, 8);
    }
    if (UpdateCrc32(0, plain.data(), plain.size()) != stored)
        return FALSE;
    size_t n = plain.size();
    while (n > 0 && plain[n - 1] == 0)
        --n;
    text = CString(reinterpret_cast<const char*>(plain.data()), static_cast<int>(n));
    return TRUE;
}

void EncipherGeneConfiguration(const CString& text, CByteArray& data)
{
    std::vector<BYTE> plain(text.View().begin(), text.View().end());
    // Adds 1 to 8 NULs, never none: 5 bytes become 8, 8 become 16 and an empty text becomes 8,
    // which meets the 12-byte minimum of the deciphering side.
    plain.resize((plain.size() / 8 + 1) * 8, 0);
    const DWORD crc = UpdateCrc32(0, plain.data(), plain.size());
    data.SetSize(static_cast<INT_PTR>(plain.size() + 4));
    BYTE* p = data.GetData();
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<BYTE>(crc >> (8 * i));
    for (size_t i = 0; i < plain.size(); i += 8) {
        DWORD in[2], out[2];
        memcpy(in, &plain[i], 8);
        TeaEncipherBlock(in, out, kGeneConfigKey);
        memcpy(p + 4 + i, out, 8);
    }
}

CString GetStandardGeneConfigurationPath()
{
    return AppendPath(AppendPath(GetResourcesFolder(), "genetics"), "Cavy.txt");
}

// The outputs are optional. When both files exist the text one wins; when neither does, even after
// the attempted copy, the text path is still returned, so a caller has a name for its error.
void GetGeneConfigurationFile(CString* path, CString* fileName, int* kind)
{
    const CString folder = GetDataFolder();
    const CString t = AppendPath(folder, GENETICS_TEXT_FILE), g = AppendPath(folder, GENETICS_ENCIPHERED_FILE);
    if (!FileExists(t) && !FileExists(g)) {
        // First use: the standard cavy configuration becomes the user's own, editable file.
        const CString standard = GetStandardGeneConfigurationPath();
        if (FileExists(standard))
            CopyFile(standard, t, TRUE);
    }
    const bool text = FileExists(t) || !FileExists(g);
    if (path)
        *path = text ? t : g;
    if (fileName)
        *fileName = text ? GENETICS_TEXT_FILE : GENETICS_ENCIPHERED_FILE;
    if (kind)
        *kind = text ? FILEKIND_TEXT : FILEKIND_GENETICS;
}

// Lines come out trimmed, which the later tests for a leading # and a trailing backslash rely on.
// A read error midway empties the list, so a caller never sees half a file.
BOOL ReadTextFileLines(LPCTSTR path, int fileKind, CStringArray& lines, CString& error)
{
    lines.RemoveAll();
    error.Empty();
    CStdioFile file;
    if (CFileException e; !file.Open(path, CFile::modeRead | CFile::typeText, &e)) {
        error = FormatGeneticsFileError(1, path, fileKind) + FileErrorReason(e);
        return FALSE;
    }
    try {
        CString line;
        while (file.ReadString(line)) {
            line.Trim();
            lines.Add(line);
        }
    } catch (const CException&) {
        lines.RemoveAll();
        error = FormatGeneticsFileError(5, path, fileKind);
        return FALSE;
    }
    return TRUE;
}

// Both kinds end as trimmed lines. Returns TRUE only when error is empty; the text goes to
// errorOut if given, and to a message box if showErrors is set, so a caller that shows errors
// itself passes FALSE.
BOOL ReadGeneConfigurationLines(LPCTSTR path, int kind, CStringArray& lines, BOOL showErrors, CString* errorOut)
{
    CString error;
    lines.RemoveAll();
    if (kind == FILEKIND_GENETICS) {
        CByteArray data;
        CString text;
        bool ok = false;
        CString reason;
        try {
            CFile file(path, CFile::modeRead);
            const ULONGLONG length = file.GetLength();
            // A configuration is text of a few hundred kilobytes; anything beyond this is not one.
            if (length <= 64u * 1024 * 1024) {
                data.SetSize(static_cast<INT_PTR>(length));
                ok = file.Read(data.GetData(), static_cast<UINT>(length)) == length &&
                     DecipherGeneConfiguration(data, text);
            }
        } catch (const CException& e) {
            reason = FileErrorReason(e);
        }
        // Too large a file, a short read and a failed checksum all end here without a reason; only
        // an exception supplies one.
        if (!ok) {
            error = FormatGeneticsFileError(5, path, 0) + reason;
        } else {
            text.Replace("\r\n", "\n");
            SplitString(text, lines, '\n', SPLIT_KEEPEMPTY);
            TrimStringArray(lines);
        }
    } else {
        ReadTextFileLines(path, kind, lines, error);
    }
    if (errorOut)
        *errorOut = error;
    if (!error.IsEmpty() && showErrors)
        AfxMessageBox(error, MB_ICONEXCLAMATION);
    return error.IsEmpty();
}

// --- Loading ---------------------------------------------------------------------------------

namespace {
// Text and number run in parallel and must change together. A positive number is a line of the
// configuration, a negative one a line of the user's file, so an error can be traced to its source
// after the two are merged.
struct NumberedLines {
    std::vector<CString> text;
    std::vector<int> number;

    // Keeps the lines for which keep(text) is true, in order, in one pass: erasing them one
    // at a time would move the rest of a long file for every line dropped.
    template <class Keep> void KeepIf(Keep keep)
    {
        size_t to = 0;
        // keep is called exactly once for each line, in order, and may edit the line: the comment
        // pass in Load edits, and the joining pass counts the calls.
        for (size_t from = 0; from < text.size(); ++from) {
            if (!keep(text[from]))
                continue;
            if (to != from) {
                text[to] = std::move(text[from]);
                number[to] = number[from];
            }
            ++to;
        }
        text.resize(to);
        number.resize(to);
    }
};

bool EndsInBackslash(const CString& l)
{
    return l.GetLength() > 0 && l[l.GetLength() - 1] == '\\';
}

bool StartsNoCase(const CString& s, LPCTSTR prefix)
{
    const int n = static_cast<int>(strlen(prefix));
    return s.GetLength() >= n && s.Left(n).CompareNoCase(prefix) == 0;
}

// The name of a "#$name" line (at least three characters), trimmed; FALSE for any other line.
bool BlockName(const CString& line, CString& name)
{
    if (line.GetLength() < 3 || line[0] != '#' || line[1] != '$')
        return false;
    name = line.Mid(2);
    name.Trim();
    return true;
}

// A name with its letters folded as CString::CompareNoCase folds them, as a key.
std::string FoldedName(const CString& name)
{
    std::string key;
    key.reserve(size_t(name.GetLength()));
    const char* s = name.GetString();
    const int len = static_cast<int>(std::strlen(s));
    char buf[4];
    // Upper then lower case, so letters that share a capital end alike. Decoding advances pos, and
    // four bytes hold any UTF-8 character.
    for (int pos = 0; pos < len;)
        key.append(buf, size_t(Utf8Encode(UnicodeToLower(UnicodeToUpper(Utf8Decode(s, len, pos))), buf)));
    return key;
}

// Each block of the user's file ("#$name" and the lines after it up to the next heading of
// another name, or the end; the same heading again is dropped and the block goes on) takes the
// place of the first "#$name" line of the configuration (letter case ignored) that no block
// before it took; a block without such a line is an error. The places come from one index of
// the placeholders and the lines are rebuilt once at the end, so that a file of many blocks
// loads in time that grows with its length. A block's lines never stand for a placeholder
// themselves: in the user's file a "#$" line always begins a block.
CString ApplyUserBlocks(NumberedLines& lines, CStringArray& user)
{
    // The placeholders of each name in order: the first one not yet taken, and after each
    // the next of the same name.
    constexpr size_t kNone = size_t(-1);
    std::unordered_map<std::string, size_t> firstFree;
    std::vector<size_t> nextSame(lines.text.size(), kNone);
    {
        std::unordered_map<std::string, size_t> last;
        for (size_t k = 0; k < lines.text.size(); ++k) {
            CString name;
            if (!BlockName(lines.text[k], name))
                continue;
            std::string key = FoldedName(name);
            // Placeholders of one name form a chain: for the same name at indexes 4 and 9,
            // firstFree holds 4 and nextSame[4] holds 9. The first block takes 4, the next takes
            // 9, and a third finds kNone and is an error.
            const auto [at, added] = last.try_emplace(key, k);
            if (added)
                firstFree.emplace(std::move(key), k);
            else {
                nextSame[at->second] = k;
                at->second = k;
            }
        }
    }
    // The blocks' lines as indexes into the user's lines, block after block, and where each
    // placeholder's block begins among them (kNone: the line stays).
    std::vector<int> blockLines;
    std::vector<size_t> blockAt(lines.text.size(), kNone), blockEnd;
    CString blockName;
    bool open = false;
    const int count = static_cast<int>(user.GetSize());
    // One round past the last line, so that the end of the file closes the open block just as a
    // heading does.
    for (int i = 0; i <= count; ++i) {
        const bool final = i == count;
        CString name;
        const bool header = !final && BlockName(user[i], name);
        // Compared with exact letter case, unlike the placeholder lookup: a heading in other
        // letter case closes the block and opens a new one.
        if (header && open && name == blockName)
            continue;
        if (!final && !header) {
            if (open)
                blockLines.push_back(i);
            continue;
        }
        if (open) {
            const auto found = firstFree.find(FoldedName(blockName));
            // Either no placeholder has this name or earlier blocks took them all. The line
            // reported is where the block ended, not its heading.
            if (found == firstFree.end() || found->second == kNone) {
                CString error;
                error.Format("user gene configuration file contains unrecognized section '%s' near line %d", blockName,
                             i + 1);
                return error;
            }
            blockAt[found->second] = blockEnd.size();
            found->second = nextSame[found->second];
            // Only ends are stored, since a block begins where the one before it ended. Blocks of
            // 3 and 2 lines give 3 and 5, so the second covers positions 3 and 4 of blockLines.
            blockEnd.push_back(blockLines.size());
        }
        open = header;
        blockName = name;
    }
    if (blockEnd.empty())
        return CString();
    NumberedLines out;
    out.text.reserve(lines.text.size() + blockLines.size());
    out.number.reserve(lines.text.size() + blockLines.size());
    for (size_t k = 0; k < lines.text.size(); ++k) {
        const size_t b = blockAt[k];
        if (b == kNone) {
            out.text.push_back(std::move(lines.text[k]));
            out.number.push_back(lines.number[k]);
            continue;
        }
        for (size_t j = b == 0 ? 0 : blockEnd[b - 1]; j < blockEnd[b]; ++j) {
            const int i = blockLines[j];
            // A user line belongs to one block at most and a block fills one place, so the text
            // can be moved out. The negative number marks its origin: index 6 becomes -7.
            out.text.push_back(std::move(user[i]));
            out.number.push_back(-(i + 1));
        }
    }
    lines = std::move(out);
    return CString();
}

// A missing file changes nothing, and an unreadable one is announced but does not stop the load;
// only a block without a place does.
CString ApplyUserFile(NumberedLines& lines)
{
    const CString path = AppendPath(GetDataFolder(), GENETICS_USER_FILE);
    if (!FileExists(path))
        return CString();
    CStringArray user;
    CString readError;
    if (!ReadTextFileLines(path, FILEKIND_TEXT, user, readError)) {
        AfxMessageBox(readError, MB_ICONEXCLAMATION);
        return CString();
    }
    return ApplyUserBlocks(lines, user);
}
}  // namespace

// Fills the set in passes whose order matters: user blocks, comments, continuations, trimming,
// description lines, sections, then the checks across sections. Returns an empty text on success.
// After an error the set may be partly filled; the callers here discard it.
CString CGenomeSet::Load(const CStringArray& lineTexts, const CArray<int, int>& lineNumbers, BOOL applyUserFile)
{
    NumberedLines lines;
    for (int i = 0; i < lineTexts.GetSize(); ++i) {
        lines.text.push_back(lineTexts[i]);
        lines.number.push_back(i < lineNumbers.GetSize() ? lineNumbers[i] : i + 1);
    }
    Reset();
    // User blocks go in first because their placeholders are themselves comment lines, which the
    // next pass drops.
    if (applyUserFile) {
        const CString error = ApplyUserFile(lines);
        if (!error.IsEmpty())
            return error;
    }
    // Comments.
    lines.KeepIf([](CString& l) {
        // A line that is wholly a comment vanishes, so it can stand inside a continued run without
        // breaking it; otherwise only the part from # on is cut.
        if (l.GetLength() > 0 && l[0] == '#')
            return false;
        const int hash = l.Find('#');
        if (hash >= 0)
            l = l.Left(hash);
        return true;
    });
    // Continuations: a line ending in a backslash goes on with the next, and the run takes
    // the number of its first line. The last line keeps a backslash of its own.
    {
        const size_t n = lines.text.size();
        std::vector<bool> joined(n, false);
        for (size_t i = 0; i < n;) {
            size_t k = i;
            if (EndsInBackslash(lines.text[i]) && i + 1 < n) {
                CString run = lines.text[i].Left(lines.text[i].GetLength() - 1);
                for (k = i + 1;; ++k) {
                    joined[k] = true;
                    const CString& next = lines.text[k];
                    if (EndsInBackslash(next) && k + 1 < n) {
                        run.Append(next.GetString(), next.GetLength() - 1);
                        continue;
                    }
                    run += next;
                    break;
                }
                lines.text[i] = std::move(run);
            }
            i = k + 1;
        }
        size_t at = 0;
        lines.KeepIf([&](const CString&) { return !joined[at++]; });
    }
    // Trimming waits until the runs are joined, so a space before a backslash still separates the
    // words.
    for (CString& l : lines.text)
        l.Trim();
    // Description, notes and version lines, wherever they stand.
    lines.KeepIf([this](const CString& l) {
        CString text;
        bool taken = true;
        if (l.CompareNoCase("desc") == 0 || (l.GetLength() >= 5 && StartsNoCase(l, "desc "))) {
            text = l.Mid(4);
            text.Trim();
            if (!m_description.IsEmpty())
                m_description += "\n";
            m_description += text;
        } else if (l.GetLength() > 4 && StartsNoCase(l, "notes")) {
            bool keep = true;
            // The longer keywords are tested first, since a line that starts with one also starts
            // with notes and its last letters would end up in the text.
            if (StartsNoCase(l, "notespv"))
                text = l.Mid(7);
            else if (StartsNoCase(l, kForeignNotesKeyword))
                keep = false;
            else
                text = l.Mid(5);
            if (keep) {
                text.Trim();
                if (!m_notes.IsEmpty())
                    m_notes += "\n";
                m_notes += text;
            }
        } else if (l.GetLength() > 6 && StartsNoCase(l, "version")) {
            text = l.Mid(7);
            text.Trim();
            if (m_version.IsEmpty())
                m_version = text;
        } else {
            taken = false;
        }
        return !taken;
    });
    // Sections.
    size_t first = 0;
    while (first < lines.text.size() && !ParseGeneSectionHeader(lines.text[first], nullptr, nullptr))
        ++first;
    if (first == lines.text.size())
        return "cannot find gene specification start line";
    for (size_t h = first; h < lines.text.size();) {
        CString name;
        BOOL isGenes = FALSE;
        ParseGeneSectionHeader(lines.text[h], &name, &isGenes);
        const int headerNumber = lines.number[h];
        CString error;
        // Only sections already added are searched, so the line named is that of the second
        // header.
        if (FindGenomeByName(name)) {
            error.Format("duplicate section near %s", FormatGeneConfigLineRef(headerNumber));
            return error;
        }
        size_t end = h + 1;
        while (end < lines.text.size() && !ParseGeneSectionHeader(lines.text[end], nullptr, nullptr))
            ++end;
        if (end == h + 1) {
            error.Format("empty section near %s", FormatGeneConfigLineRef(headerNumber));
            return error;
        }
        CStringArray sectionLines;
        CArray<int, int> sectionNumbers;
        for (size_t k = h + 1; k < end; ++k) {
            sectionLines.Add(lines.text[k]);
            sectionNumbers.Add(lines.number[k]);
        }
        auto section = std::make_unique<CGenome>(this, name, isGenes);
        error = section->ParseSection(sectionLines, sectionNumbers);
        if (!error.IsEmpty())
            return error;
        m_sections.push_back(std::move(section));
        h = end;
    }
    // Run after all sections are in, so a goto may name a section further down. The notes codes
    // are worked out only when this check has passed.
    CString error = CheckGotoRules();
    if (error.IsEmpty())
        error = ExpandNotesCodes();
    return error;
}

// First makes sure every goto names a known section, then searches for cycles depth first with a
// stack of its own instead of recursion. The first step matters to the second: indexOf would
// otherwise return n, which is no index into state.
CString CGenomeSet::CheckGotoRules() const
{
    CString error;
    for (const auto& s : m_sections) {
        for (const CGeneRule& rule : s->m_rules) {
            if (rule.kind == RULE_GOTO && !FindGenomeByName(rule.text)) {
                error.Format("section '%s' has a '%s' rule referencing an unknown section '%s'", s->GetName(), "goto",
                             rule.text);
                return error;
            }
        }
    }
    // A goto that leads back to a section already on the way would never end.
    const size_t n = m_sections.size();
    auto indexOf = [&](const CGenome* g) {
        for (size_t i = 0; i < n; ++i)
            if (m_sections[i].get() == g)
                return i;
        return n;
    };
    std::vector<int> state(n, 0);  // 0 unvisited, 1 on the path, 2 done
    struct Frame {
        size_t section;
        size_t rule;
    };
    for (size_t startIndex = 0; startIndex < n; ++startIndex) {
        if (state[startIndex])
            continue;
        std::vector<Frame> stack{{startIndex, 0}};
        state[startIndex] = 1;
        while (!stack.empty()) {
            Frame& f = stack.back();
            const CGenome& s = *m_sections[f.section];
            // All rules of this section are followed, so it leaves the path. Reaching it again by
            // another route is no cycle: with A to B and C, and both to D, D is done by the time C
            // leads there.
            if (f.rule >= s.m_rules.size()) {
                state[f.section] = 2;
                stack.pop_back();
                continue;
            }
            // The rule index moves on before anything is pushed, so the section resumes with its
            // next rule; f must not be used after the push, which can move the frames.
            const CGeneRule& rule = s.m_rules[f.rule++];
            if (rule.kind != RULE_GOTO)
                continue;
            const size_t t = indexOf(FindGenomeByName(rule.text));
            if (state[t] == 1) {
                error.Format("%s, 'goto' rule of section '%s' leads back to section '%s' in a cycle",
                             FormatGeneConfigLineRef(rule.lineNumber), s.GetName(), m_sections[t]->GetName());
                return error;
            }
            if (state[t] == 0) {
                state[t] = 1;
                stack.push_back({t, 0});
            }
        }
    }
    return CString();
}

// Replaces codes of the form %%letter argument%% in the notes: a for assumed pairs, d for a
// background distribution, p for a phenotype. Gene names are read with the first section, while
// assumed pairs and phenotypes come from the last. An unknown letter or empty code leaves nothing
// in its place; a marker without a partner stays as it is.
CString CGenomeSet::ExpandNotesCodes()
{
    if (m_sections.empty())
        return CString();
    const CGenome& firstSection = *m_sections.front();
    const CGenome& lastSection = *m_sections.back();
    int pos = 0;
    for (;;) {
        const int open = m_notes.Find("%%", pos);
        if (open < 0)
            break;
        const int close = m_notes.Find("%%", open + 2);
        if (close < 0)
            break;
        const CString code = m_notes.Mid(open + 2, close - open - 2);
        const char letter = code.IsEmpty() ? 0 : code[0];
        CString argument = code.Mid(1);
        argument.Trim();
        CString text, error;
        if (letter == 'a' || letter == 'd') {
            const int gene = firstSection.FindGeneIndex(argument);
            if (!gene) {
                error.Format("error in %%%%%c%%%% code in notes: invalid gene %s", letter, argument);
                return error;
            }
            if (letter == 'd') {
                text = ExpandTerms(firstSection.GetGene(gene)->FormatBackgroundDistribution(firstSection));
            } else {
                CAllelePair pair;
                // A pair found without regard to sex stands alone. Otherwise each sex is tried and
                // its pair tagged with the animal letter; if neither has one, the code expands to
                // nothing.
                if (lastSection.FindAssumedAllelePair(gene, SEX_UNKNOWN, pair)) {
                    text = pair.ToText(firstSection, 0);
                } else {
                    if (lastSection.FindAssumedAllelePair(gene, SEX_MALE, pair))
                        text = pair.ToText(firstSection, 0) + "[~MaleAnimalLetter~]";
                    if (lastSection.FindAssumedAllelePair(gene, SEX_FEMALE, pair)) {
                        if (!text.IsEmpty())
                            text += "; ";
                        text += pair.ToText(firstSection, 0) + "[~FemaleAnimalLetter~]";
                    }
                }
                text = ExpandTerms(text);
            }
        } else if (letter == 'p') {
            CAllelePairList genotype;
            int implied = SEX_UNKNOWN;
            const CString e = genotype.Parse(argument, firstSection, SEX_UNKNOWN, 0, &implied);
            if (!e.IsEmpty()) {
                error.Format("error in %%%%p%%%% code in notes: %s", e);
                return error;
            }
            // A genotype that itself settles the sex is judged for that sex and tagged with it
            // below; any other is judged as the homogametic sex, untagged.
            const int sex = implied != SEX_UNKNOWN ? implied : firstSection.GetHomogameticSex();
            lastSection.AddAssumedAlleles(genotype, sex);
            CString phenotype = lastSection.GetPhenotypeText(genotype, 0, nullptr);
            if (phenotype.IsEmpty())
                phenotype = "Unknown phenotype";
            if (implied == SEX_MALE)
                phenotype += " [~MaleAnimalLetter~]";
            else if (implied == SEX_FEMALE)
                phenotype += " [~FemaleAnimalLetter~]";
            text = argument + ": " + ExpandTerms(phenotype);
        }
        m_notes = m_notes.Left(open) + text + m_notes.Mid(close + 2);
        // What was inserted is never read for codes again.
        pos = open + text.GetLength();
    }
    return CString();
}

// Builds a separate set, without the user's file and without touching the current configuration.
// The result is null exactly when error is not empty.
std::unique_ptr<CGenomeSet> LoadGeneConfigurationText(const CString& text, CString& error)
{
    CStringArray lines;
    SplitString(text, lines, '\n', SPLIT_KEEPEMPTY);
    TrimStringArray(lines);
    CArray<int, int> numbers;
    numbers.SetSize(lines.GetSize());
    for (int i = 0; i < lines.GetSize(); ++i)
        numbers[i] = i + 1;
    auto set = std::make_unique<CGenomeSet>();
    error = set->Load(lines, numbers, FALSE);
    if (!error.IsEmpty())
        set.reset();
    return set;
}

// --- The current configuration ------------------------------------------------------------------

const CGenomeSet* GetCurrentGeneConfiguration()
{
    return s_current.get();
}

CGenomeSet* GetCurrentGeneConfigurationForUpdate()
{
    return s_current.get();
}

void DeleteCurrentGeneConfiguration()
{
    s_current.reset();
}

// A null set counts as a failed load: an unforced reload then answers FALSE, with no error text to
// show.
void SetCurrentGeneConfiguration(std::unique_ptr<CGenomeSet> set)
{
    s_current = std::move(set);
    s_lastLoadFailed = !s_current;
    s_lastError.Empty();
}

const CString& GetLastGeneConfigurationError()
{
    return s_lastError;
}

CString GetGeneticsUnavailableText()
{
    // An empty text means a configuration is loaded; the analyses call this first and hand back a
    // non-empty text as their result.
    return s_current ? CString() : CString(kUnavailable);
}

const CString& GetMaleSexSuffix()
{
    return s_maleSuffix;
}

const CString& GetFemaleSexSuffix()
{
    return s_femaleSuffix;
}

// Unforced, a loaded set is kept and an earlier failure is not retried. Forced, the old set goes
// before the file is read, so a failure leaves no configuration at all.
BOOL ReloadGeneConfiguration(BOOL force, BOOL showErrors)
{
    // Refreshed ahead of the early returns, so changed terms reach the suffixes even when nothing
    // is reloaded.
    s_maleSuffix.Format(" (%s)", ExpandTerms("~MaleLetter~"));
    s_femaleSuffix.Format(" (%s)", ExpandTerms("~FemaleLetter~"));
    if (!force) {
        if (s_current)
            return TRUE;
        if (s_lastLoadFailed)
            return FALSE;
    }
    s_lastLoadFailed = FALSE;
    s_lastError.Empty();
    DeleteCurrentGeneConfiguration();
    CString path, fileName;
    int kind = 0;
    GetGeneConfigurationFile(&path, &fileName, &kind);
    // Records the failure for later unforced calls and always returns FALSE, so that each failing
    // step can return it directly.
    auto fail = [&](const CString& error) {
        s_lastError = error;
        s_lastLoadFailed = TRUE;
        if (showErrors && !error.IsEmpty())
            AfxMessageBox(error, MB_ICONEXCLAMATION);
        return FALSE;
    };
    if (!FileExists(path))
        return fail(FormatGeneticsFileError(20, path, kind));
    CStringArray lines;
    CString readError;
    if (!ReadGeneConfigurationLines(path, kind, lines, FALSE, &readError))
        return fail(readError);
    CArray<int, int> numbers;
    numbers.SetSize(lines.GetSize());
    for (int i = 0; i < lines.GetSize(); ++i)
        numbers[i] = i + 1;
    auto set = std::make_unique<CGenomeSet>();
    const CString error = set->Load(lines, numbers, TRUE);
    if (!error.IsEmpty()) {
        CString message;
        message.Format("Error in %s, %s", fileName, error);
        return fail(message);
    }
    // Set only after a complete load; the population defaults are then read and applied against
    // the finished set.
    s_current = std::move(set);
    CGeneticsPopulationDefaultsData defaults;
    LoadPopulationDefaults(defaults, *s_current);
    ApplyPopulationDefaults(defaults, *s_current);
    return TRUE;
}
