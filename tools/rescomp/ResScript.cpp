/*
 * Turns Windows resource scripts into C++ source that registers the same resources when the
 * program runs. Lexer reads from a stack of sources, with an included file on top of its includer,
 * carries out the # lines on the way to the next token and offers the parsers one token of
 * lookahead. ParseScript picks a block parser by keyword from a table, and the block parsers add
 * to one shared Output. WriteSource prints that Output as source text, and DepFileText turns the
 * list of files read into a make rule. Bad input ends in a thrown Error.
 */
#include "ResScript.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace rescomp {

namespace {

// The cast matters: a byte above 0x7F is negative where char is signed, and std::isalpha is
// undefined for such a value.
bool IsIdentStart(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool IsIdentChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Binary mode keeps the bytes as they are on disk; a carriage return is skipped later as a blank.
// An empty file gives an empty string, not an error.
std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Error(path + ": cannot be read");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool FileReadable(const std::string& path)
{
    std::ifstream in(path);
    return static_cast<bool>(in);
}

// "res/app.rc" gives "res" and "app.rc" gives ".". A file in the root folder gives an empty
// string, which still works because ResolveInclude adds the "/" again.
std::string FolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Writes one code point as one to four bytes: 0x20AC takes the third branch and becomes E2 82 AC.
// The range is not checked here; Lex refuses surrogates and values above 0x10FFFF before it calls.
void AppendUtf8(std::string& out, uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The -1 for a character that is no hex digit is also the stop sign of the digit loops in Lex.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Lexer

Lexer::Lexer(std::vector<std::string> includeDirs) : m_includeDirs(std::move(includeDirs)) {}

// The text is read before anything is pushed, so an unreadable file leaves the stack and the list
// of files as they were. A header included twice is listed twice; DepFileText drops the repeats.
void Lexer::PushFile(const std::string& path)
{
    // Include guards have no effect here, so this limit is what ends a file that includes itself.
    // With 32 sources open one more is let in; with 33 it throws.
    if (m_sources.size() > 32)
        throw Error(path + ": includes nest too deeply");
    auto src = std::make_unique<Source>();
    src->path = path;
    src->text = ReadWholeFile(path);
    m_filesRead.push_back(path);
    m_sources.push_back(std::move(src));
}

// Throws on every call, so a function such as Primary can end with it and return no value.
void Lexer::Fail(const Token& at, const std::string& message) const
{
    throw Error(at.where + ": " + message);
}

// The reference is to the single lookahead slot, which the next token overwrites. Code that needs
// a token after reading on, for an error position say, must copy it.
const Token& Lexer::Peek()
{
    if (!m_havePeek) {
        m_peek = Lex();
        m_havePeek = true;
    }
    return m_peek;
}

// Returns a copy, which stays valid while later tokens are read.
Token Lexer::Next()
{
    Peek();
    m_havePeek = false;
    return m_peek;
}

// Takes the token only when it matches. The test of the kind keeps a quoted "END" or "{" from
// being taken for the keyword or the brace.
bool Lexer::Accept(const std::string& word)
{
    const Token& t = Peek();
    if ((t.kind == TokKind::Punct || t.kind == TokKind::Ident) && t.text == word) {
        Next();
        return true;
    }
    return false;
}

void Lexer::ExpectBegin()
{
    if (!Accept("BEGIN") && !Accept("{"))
        Fail(Peek(), "BEGIN expected");
}

// The spellings are not paired: a block opened with BEGIN may be closed with a brace.
bool Lexer::AcceptEnd()
{
    return Accept("END") || Accept("}");
}

// Adjacent strings are joined with nothing between them, so "Open " "file" gives "Open file". At
// least one string is needed, though it may be empty.
std::string Lexer::ParseText()
{
    if (Peek().kind != TokKind::String)
        Fail(Peek(), "string expected");
    std::string text;
    while (Peek().kind == TokKind::String)
        text += Next().text;
    return text;
}

void Lexer::Expect(const std::string& word)
{
    if (!Accept(word))
        Fail(Peek(), "'" + word + "' expected");
}

// The folder of the including file comes first, then the include folders in the order given. An
// absolute name is returned untested, so PushFile reports it if it cannot be read; an empty result
// means not found.
std::string Lexer::ResolveInclude(const std::string& from, const std::string& name) const
{
    if (!name.empty() && name[0] == '/')
        return name;
    std::string local = FolderOf(from) + "/" + name;
    if (FileReadable(local))
        return local;
    for (const std::string& dir : m_includeDirs) {
        std::string candidate = dir + "/" + name;
        if (FileReadable(candidate))
            return candidate;
    }
    return std::string();
}

// Lex calls this with the position just behind the "#". An include leaves a new source on the
// stack, while a define takes its own one off again. Other words do nothing, so the lines between
// #ifdef and #endif are read whatever the condition says.
void Lexer::Directive(Source& src)
{
    // The rest of the line, without comments.
    size_t end = src.text.find('\n', src.pos);
    if (end == std::string::npos)
        end = src.text.size();
    std::string line = src.text.substr(src.pos, end - src.pos);
    // Moved on before an include is pushed, so that the includer continues behind the directive
    // once the included file is used up. The line end itself is left for Lex, which counts it.
    src.pos = end;
    size_t cut = line.find("//");
    if (cut != std::string::npos)
        line.erase(cut);
    std::string where = src.path + ":" + std::to_string(src.line);

    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
    };
    skipBlanks();
    size_t wordStart = i;
    while (i < line.size() && IsIdentChar(line[i]))
        ++i;
    std::string word = line.substr(wordStart, i - wordStart);
    skipBlanks();

    if (word == "include") {
        if (i >= line.size() || (line[i] != '"' && line[i] != '<'))
            throw Error(where + ": #include needs a file name");
        char close = line[i] == '"' ? '"' : '>';
        size_t nameEnd = line.find(close, i + 1);
        if (nameEnd == std::string::npos)
            throw Error(where + ": unterminated #include file name");
        std::string name = line.substr(i + 1, nameEnd - i - 1);
        std::string path = ResolveInclude(src.path, name);
        if (path.empty())
            throw Error(where + ": cannot find include file \"" + name + "\"");
        PushFile(path);
        return;
    }
    if (word == "define") {
        size_t nameStart = i;
        while (i < line.size() && IsIdentChar(line[i]))
            ++i;
        std::string name = line.substr(nameStart, i - nameStart);
        if (name.empty() || !IsIdentStart(name[0]))
            throw Error(where + ": #define needs a name");
        // Only a parenthesis that touches the name means arguments; in "#define A (B + 1)" the
        // blank makes it part of the value.
        if (i < line.size() && line[i] == '(')
            throw Error(where + ": macros with arguments are not supported");
        std::string value = line.substr(i);
        size_t comment = value.find("/*");
        if (comment != std::string::npos)
            value.erase(comment);
        if (value.find_first_not_of(" \t\r") == std::string::npos)
            return;  // a guard or a flag without a value
        // Evaluate the value with the ordinary expression parser over a one-line source.
        auto inl = std::make_unique<Source>();
        inl->path = src.path;
        inl->line = src.line;
        inl->text = value;
        // With this flag off a "#" in the value is not taken for a directive, and the next flag
        // makes the lexer stop at the end of the value rather than read on in the file below.
        inl->atLineStart = false;
        inl->stopAtEnd = true;
        m_sources.push_back(std::move(inl));
        size_t depth = m_sources.size();
        // The value is parsed through the same lookahead slot that the caller is filling, so its
        // state is kept and put back afterwards.
        bool hadPeek = m_havePeek;
        Token savedPeek = m_peek;
        m_havePeek = false;
        // The value is worked out now and stored as a number, so the names in it must already be
        // defined. With A as 100, "#define B (A + 5)" stores 105.
        int64_t v = ParseExpression();
        if (Peek().kind != TokKind::End)
            throw Error(where + ": unexpected text after the value of " + name);
        if (m_sources.size() != depth)
            throw Error(where + ": bad #define");
        // Lex does not remove a source that stops at its end, so it is removed here; otherwise
        // each further token would be End.
        m_sources.pop_back();
        m_havePeek = hadPeek;
        m_peek = savedPeek;
        // A header that is included twice defines its names twice, as guards are not obeyed. The
        // same value again is accepted, another value is an error.
        auto it = m_defines.find(name);
        if (it != m_defines.end() && it->second != v)
            throw Error(where + ": " + name + " defined again with another value");
        m_defines[name] = v;
        return;
    }
    // #pragma, #ifndef, #endif, #undef ... carry nothing for the scripts.
}

// Each round works on the top source: it skips blanks and comments, carries out directives, then
// cuts one token or drops a source that is used up and tries the one below. The reference to the
// source survives a push because the stack holds pointers.
Token Lexer::Lex()
{
    for (;;) {
        if (m_sources.empty())
            return Token{};
        Source& src = *m_sources.back();
        const std::string& s = src.text;
        // Blanks, line ends and comments.
        while (src.pos < s.size()) {
            char c = s[src.pos];
            if (c == '\n') {
                ++src.line;
                ++src.pos;
                src.atLineStart = true;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++src.pos;
            } else if (c == '/' && src.pos + 1 < s.size() && s[src.pos + 1] == '/') {
                while (src.pos < s.size() && s[src.pos] != '\n')
                    ++src.pos;
            } else if (c == '/' && src.pos + 1 < s.size() && s[src.pos + 1] == '*') {
                size_t end = s.find("*/", src.pos + 2);
                if (end == std::string::npos)
                    throw Error(src.path + ":" + std::to_string(src.line) + ": unterminated comment");
                // The line ends inside the comment are counted, or later error messages would name
                // too low a line.
                for (size_t k = src.pos; k < end; ++k)
                    if (s[k] == '\n')
                        ++src.line;
                src.pos = end + 2;
            } else if (c == '#' && src.atLineStart) {
                ++src.pos;
                size_t before = m_sources.size();
                Directive(src);
                if (m_sources.size() != before)
                    break;  // an include was pushed: lex from it
            } else {
                break;
            }
        }
        // An include was pushed, so start again with the new source; the old one keeps its
        // position until the new one is popped.
        if (&src != m_sources.back().get())
            continue;
        if (src.pos >= s.size()) {
            // The one-line source of a #define ends its expression; files end into their includer.
            if (src.stopAtEnd)
                return Token{TokKind::End, "", 0, src.path + ":" + std::to_string(src.line)};
            m_sources.pop_back();
            continue;
        }

        // A "#" further along this line is now an ordinary punctuation token.
        src.atLineStart = false;
        Token t;
        t.where = src.path + ":" + std::to_string(src.line);
        char c = s[src.pos];
        if (IsIdentStart(c)) {
            size_t start = src.pos;
            while (src.pos < s.size() && IsIdentChar(s[src.pos]))
                ++src.pos;
            t.kind = TokKind::Ident;
            t.text = s.substr(start, src.pos - start);
            return t;
        }
        if (std::isdigit(static_cast<unsigned char>(c))) {
            size_t start = src.pos;
            uint64_t v = 0;
            if (c == '0' && src.pos + 1 < s.size() && (s[src.pos + 1] == 'x' || s[src.pos + 1] == 'X')) {
                src.pos += 2;
                size_t digits = 0;
                // At most sixteen digits, which just fill 64 bits. For example 0x1F is 1 * 16 + 15
                // = 31.
                while (src.pos < s.size() && HexValue(s[src.pos]) >= 0) {
                    v = v * 16 + static_cast<uint64_t>(HexValue(s[src.pos++]));
                    if (++digits > 16)
                        throw Error(t.where + ": number too large");
                }
                if (digits == 0)
                    throw Error(t.where + ": bad hexadecimal number");
            } else {
                // A leading zero does not mean octal: 010 is ten. The limit is tested after each
                // digit, so the multiplication cannot overflow.
                while (src.pos < s.size() && std::isdigit(static_cast<unsigned char>(s[src.pos]))) {
                    v = v * 10 + static_cast<uint64_t>(s[src.pos++] - '0');
                    if (v > 0xFFFFFFFFFFull)
                        throw Error(t.where + ": number too large");
                }
            }
            while (src.pos < s.size() &&
                   (s[src.pos] == 'L' || s[src.pos] == 'l' || s[src.pos] == 'U' || s[src.pos] == 'u'))
                ++src.pos;
            // A letter, digit or underscore right behind the number or its suffix is an error, so
            // "12ab" is not split into a number and a name.
            if (src.pos < s.size() && IsIdentChar(s[src.pos]))
                throw Error(t.where + ": bad number " + s.substr(start, src.pos - start + 1));
            t.kind = TokKind::Number;
            t.number = static_cast<int64_t>(v);
            t.text = s.substr(start, src.pos - start);
            return t;
        }
        if (c == '"') {
            ++src.pos;
            std::string out;
            for (;;) {
                if (src.pos >= s.size() || s[src.pos] == '\n')
                    throw Error(t.where + ": unterminated string");
                char ch = s[src.pos++];
                if (ch == '"')
                    break;
                if (ch != '\\') {
                    out += ch;
                    continue;
                }
                if (src.pos >= s.size())
                    throw Error(t.where + ": unterminated string");
                char e = s[src.pos++];
                switch (e) {
                case 'n':
                    out += '\n';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 'a':
                    out += '\a';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'v':
                    out += '\v';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '"':
                    out += '"';
                    break;
                case '\'':
                    out += '\'';
                    break;
                case '?':
                    out += '?';
                    break;
                case 'x': {
                    int v = 0, n = 0;
                    while (n < 2 && src.pos < s.size() && HexValue(s[src.pos]) >= 0) {
                        v = v * 16 + HexValue(s[src.pos++]);
                        ++n;
                    }
                    if (n == 0)
                        throw Error(t.where + ": bad \\x escape");
                    out += static_cast<char>(v);
                    break;
                }
                case 'u':
                case 'U': {
                    int want = e == 'u' ? 4 : 8;
                    uint32_t v = 0;
                    for (int n = 0; n < want; ++n) {
                        if (src.pos >= s.size() || HexValue(s[src.pos]) < 0)
                            throw Error(t.where + ": bad \\u escape");
                        v = v * 16 + static_cast<uint32_t>(HexValue(s[src.pos++]));
                    }
                    if (v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))
                        throw Error(t.where + ": bad character in \\u escape");
                    AppendUtf8(out, v);
                    break;
                }
                default:
                    // One to three octal digits: \101 is (1 * 8 + 0) * 8 + 1 = 65, the letter A.
                    // Three digits can reach 511, hence the test against one byte.
                    if (e >= '0' && e <= '7') {
                        int v = e - '0', n = 1;
                        while (n < 3 && src.pos < s.size() && s[src.pos] >= '0' && s[src.pos] <= '7') {
                            v = v * 8 + (s[src.pos++] - '0');
                            ++n;
                        }
                        if (v > 0xFF)
                            throw Error(t.where + ": bad octal escape");
                        out += static_cast<char>(v);
                    } else {
                        throw Error(t.where + ": unknown escape \\" + std::string(1, e));
                    }
                }
            }
            t.kind = TokKind::String;
            t.text = out;
            return t;
        }
        // Any other byte is a token of its own, so "<<" comes as two tokens; it is up to the
        // parsers to refuse what they do not know.
        ++src.pos;
        t.kind = TokKind::Punct;
        t.text = std::string(1, c);
        return t;
    }
}

int64_t Lexer::Primary()
{
    Token t = Next();
    if (t.kind == TokKind::Number)
        return t.number;
    if (t.kind == TokKind::Ident) {
        auto it = m_defines.find(t.text);
        if (it == m_defines.end())
            Fail(t, "unknown id " + t.text);
        // ParseNamedId compares this count before and after an expression to see whether a name
        // was used in it.
        ++m_namesUsed;
        return it->second;
    }
    if (t.kind == TokKind::Punct && t.text == "(") {
        int64_t v = ParseExpression();
        Expect(")");
        return v;
    }
    Fail(t, "number or id expected");
}

int64_t Lexer::Unary()
{
    if (Accept("-"))
        return -Unary();
    // The complement is taken in 32 bits and stays positive: ~1 gives 0xFFFFFFFE, not -2. That
    // lets it clear bits in 32-bit style values.
    if (Accept("~"))
        return static_cast<int64_t>(~static_cast<uint32_t>(Unary()));
    if (Accept("+"))
        return Unary();
    return Primary();
}

// Works from left to right: 10 - 3 + 2 is 9.
int64_t Lexer::Additive()
{
    int64_t v = Unary();
    for (;;) {
        if (Accept("+"))
            v += Unary();
        else if (Accept("-"))
            v -= Unary();
        else
            return v;
    }
}

int64_t Lexer::BitAnd()
{
    int64_t v = Additive();
    while (Accept("&"))
        v &= Additive();
    return v;
}

// The operators bind as in C: signs and "~" first, then "+" and "-", then "&", and "|" last. So 1
// + 2 & 3 | 4 is (3 & 3) | 4 = 7. There is no multiplication or shift.
int64_t Lexer::ParseExpression()
{
    int64_t v = BitAnd();
    while (Accept("|"))
        v |= BitAnd();
    return v;
}

// One name anywhere in the expression is enough: "ID_BASE + 3" passes, "103" does not.
int64_t Lexer::ParseNamedId(const char* what)
{
    // Peek comes before the count is read, because it may carry out #define lines whose values use
    // names, and those must not count for this id.
    const Token at = Peek();
    const int before = m_namesUsed;
    const int64_t v = ParseExpression();
    if (m_namesUsed == before)
        Fail(at, std::string(what) + " " + std::to_string(v) + " is a bare number: give it a name in an ids/ header");
    return v;
}

// ---------------------------------------------------------------------------------------------
// Blocks

namespace {

// Attributes that may stand between a block's keyword and BEGIN in older scripts.
void SkipMemoryOptions(Lexer& lx)
{
    static const char* const kOptions[] = {"DISCARDABLE", "PRELOAD", "LOADONCALL", "MOVEABLE",
                                           "FIXED",       "PURE",    "IMPURE"};
    for (;;) {
        const Token& t = lx.Peek();
        bool known = false;
        if (t.kind == TokKind::Ident)
            for (const char* o : kOptions)
                known = known || t.text == o;
        if (!known)
            return;
        lx.Next();
    }
}

void ParseStringTable(Lexer& lx, Output& out, const Token*)
{
    SkipMemoryOptions(lx);
    lx.ExpectBegin();
    while (!lx.AcceptEnd()) {
        if (lx.Peek().kind == TokKind::End)
            lx.Fail(lx.Peek(), "END of STRINGTABLE expected");
        Token at = lx.Peek();
        int64_t id = lx.ParseNamedId("string id");
        // Keeps the cast to 32 bits below from changing the id; a negative value is refused.
        if (id < 0 || id > 0xFFFFFFFFll)
            lx.Fail(at, "string id out of range");
        lx.Accept(",");
        std::string text = lx.ParseText();
        // emplace leaves an existing entry alone and reports it. Output is shared by all scripts
        // of a run, so the same id in two scripts is an error too.
        if (!out.strings.emplace(static_cast<uint32_t>(id), text).second)
            lx.Fail(at, "string id " + std::to_string(id) + " used twice");
    }
}

// Both values are read and dropped, though their names must be defined. Strings are not kept apart
// by language, so one id under two languages counts as used twice.
void ParseLanguage(Lexer& lx, Output&, const Token*)
{
    lx.ParseExpression();
    lx.Expect(",");
    lx.ParseExpression();
}

struct BlockKind {
    const char* keyword;
    bool takesId;  // written "id KEYWORD ..." rather than "KEYWORD ..."
    // The id is null for the kinds that take none. Otherwise it points to a local of ParseScript,
    // so a parser must not keep the pointer after it returns.
    void (*parse)(Lexer&, Output&, const Token* id);
};

// The block kinds the converter knows. Add DIALOGEX, MENU, ACCELERATORS ... here.
const BlockKind kBlockKinds[] = {
    {"STRINGTABLE", false, ParseStringTable},  {"LANGUAGE", false, ParseLanguage}, {"DIALOG", true, ParseDialog},
    {"DIALOGEX", true, ParseDialog},           {"MENU", true, ParseMenu},          {"MENUEX", true, ParseMenu},
    {"ACCELERATORS", true, ParseAccelerators}, {"TOOLBAR", true, ParseToolBar},    {"BITMAP", true, ParseBitmap},
};

// The flag says in which place the keyword stands, so MENU as the first word of a statement is not
// found as a kind. The comparison is case-sensitive.
const BlockKind* FindKind(const Token& t, bool takesId)
{
    if (t.kind != TokKind::Ident)
        return nullptr;
    for (const BlockKind& k : kBlockKinds)
        if (k.takesId == takesId && t.text == k.keyword)
            return &k;
    return nullptr;
}

}  // namespace

// For "IDD_ABOUT DIALOG" the first word is no kind without an id, so it is kept as the id, and the
// second word selects ParseDialog. Kinds without an id are tried first, so STRINGTABLE or LANGUAGE
// cannot serve as an id.
void ParseScript(Lexer& lx, Output& out)
{
    for (;;) {
        const Token& t = lx.Peek();
        if (t.kind == TokKind::End)
            return;
        if (const BlockKind* kind = FindKind(t, false)) {
            lx.Next();
            kind->parse(lx, out, nullptr);
            continue;
        }
        if (t.kind != TokKind::Ident && t.kind != TokKind::Number)
            lx.Fail(t, "statement expected");
        // Must be a copy, since the Peek that follows overwrites the lookahead. The token is
        // passed on as it is, not looked up among the defined names.
        Token id = lx.Next();
        const Token& k = lx.Peek();
        const BlockKind* kind = FindKind(k, true);
        if (!kind)
            lx.Fail(k, k.kind == TokKind::Ident ? "unknown resource kind " + k.text : "resource kind expected");
        lx.Next();
        kind->parse(lx, out, &id);
    }
}

std::vector<std::string> ParseScripts(const std::vector<std::string>& scripts,
                                      const std::vector<std::string>& includeDirs, Output& out)
{
    std::vector<std::string> files;
    for (const std::string& script : scripts) {
        // A new lexer for each script, so the names one script defines are unknown in the next,
        // while the resources all gather in the same Output.
        Lexer lexer(includeDirs);
        lexer.PushFile(script);
        ParseScript(lexer, out);
        files.insert(files.end(), lexer.FilesRead().begin(), lexer.FilesRead().end());
    }
    return files;
}

// ---------------------------------------------------------------------------------------------
// Writer

std::string DepFileText(const std::string& target, const std::vector<std::string>& files)
{
    auto escaped = [](const std::string& path) {
        std::string e;
        for (char c : path) {
            if (c == ' ' || c == '#')
                e += '\\';
            else if (c == '$')
                e += '$';
            e += c;
        }
        return e;
    };
    std::string s = escaped(target) + ":";
    std::vector<std::string> seen;
    for (const std::string& f : files) {
        if (std::find(seen.begin(), seen.end(), f) != seen.end())
            continue;
        seen.push_back(f);
        s += " \\\n  " + escaped(f);
    }
    return s + "\n";
}

std::string CppLiteral(const std::string& bytes)
{
    std::string s = "\"";
    // The unsigned type keeps a byte such as 0xE9 positive, so that it prints as \351 and not as a
    // long sign-extended number.
    for (unsigned char c : bytes) {
        if (c == '"' || c == '\\') {
            s += '\\';
            s += static_cast<char>(c);
        } else if (c == '\n') {
            s += "\\n";
        } else if (c == '\t') {
            // A question mark goes to the octal branch below and is written as \077, so that two
            // in a row cannot start a trigraph.
            s += "\\t";
        } else if (c >= 0x20 && c < 0x7F && c != '?') {
            s += static_cast<char>(c);
        } else {
            // Octal escapes take at most three digits, so a following digit cannot join them.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            s += buf;
        }
    }
    return s + "\"";
}

std::string WriteSource(const Output& in)
{
    // The window resources are worked into a copy, so the caller's Output stays as it was. This
    // has to come before the includes, definitions and registrations are printed.
    Output out = in;
    WriteWindowResources(out);
    std::ostringstream s;
    s << "// Made by pedivar_rescomp from the resource scripts; edit those, not this file.\n"
         "#include \"platform/base/StringTable.h\"\n";
    for (const std::string& inc : out.includes)
        s << "#include \"" << inc << "\"\n";
    s << "\n"
         "void "
      << out.registerFunction
      << "();\n\n"
         "namespace {\n\n";
    // C++ has no empty arrays, so without strings the table is left out. The registration further
    // down makes the same test, as it would otherwise name an array that does not exist.
    if (!out.strings.empty()) {
        s << "const AFX_STRING_RESOURCE kStrings[] = {\n";
        // The length is written beside the text because a string may hold zero bytes, for example
        // from \0, and could not be measured by its terminator.
        for (const auto& [id, text] : out.strings)
            s << "    {" << id << "u, " << CppLiteral(text) << ", " << text.size() << "u},\n";
        s << "};\n\n";
    }
    for (const std::string& d : out.definitions)
        s << d << "\n";
    s << "}  // namespace\n\n"
         "// Hands the converted tables to the platform layer; executables and tests call it once\n"
         "// at start-up (a function rather than a static initialiser, so static linking keeps it).\n"
         "void "
      << out.registerFunction
      << "()\n{\n"
         "    static bool registered = false;\n"
         "    if (registered)\n        return;\n"
         "    registered = true;\n";
    if (!out.strings.empty())
        s << "    AfxRegisterStringTable(kStrings, sizeof kStrings / sizeof kStrings[0]);\n";
    for (const std::string& r : out.registrations)
        s << "    " << r << "\n";
    s << "}\n";
    return s.str();
}

}  // namespace rescomp
