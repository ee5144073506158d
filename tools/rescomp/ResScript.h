// Reader of the program's resource scripts (.rc) and id headers, and the writer of the C++
// source that holds the converted tables.
//
// A script is a sequence of statements:
//   #include "ids/Strings.h"          id headers (and other scripts), relative to the including
//                                      file, else to the include folders given on the command line
//   #define NAME value                 a numeric id; value is an expression
//   STRINGTABLE BEGIN id "text" ... END
//   name KIND ... BEGIN ... END        statements with a leading id (DIALOGEX, MENU, TOOLBAR ...)
//   name BITMAP "file.png"             a picture file (PNG or BMP) beside the script, embedded
// Comments are // and /* */; BEGIN/END may also be written { }. Other preprocessor lines
// (#pragma, #ifndef ...) are ignored: scripts and id headers have no conditional parts.
// Expressions are numbers (decimal, 0x hex, trailing L/U ignored), defined names, unary -
// and ~, binary + - | & and parentheses. Strings are UTF-8 with C escapes; adjacent
// strings are joined.
//
// Each block kind is one entry of the table in ResScript.cpp: adding DIALOGEX, MENU or
// ACCELERATORS means writing its parse function and adding a line there.
#pragma once

#include "WindowBlocks.h"

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace rescomp {

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class TokKind { End, Ident, Number, String, Punct };

struct Token {
    TokKind kind = TokKind::End;
    std::string text;  // identifier, punctuation or decoded string
    int64_t number = 0;
    std::string where;  // "file:line" for messages
};

class Lexer {
public:
    explicit Lexer(std::vector<std::string> includeDirs);
    void PushFile(const std::string& path);
    const Token& Peek();
    Token Next();
    bool Accept(const std::string& punctOrKeyword);
    void Expect(const std::string& punctOrKeyword);
    [[noreturn]] void Fail(const Token& at, const std::string& message) const;
    // A block's BEGIN (or "{"), failing without one; its END (or "}") when it comes next.
    void ExpectBegin();
    bool AcceptEnd();
    // One or more adjacent string literals, joined.
    std::string ParseText();

    std::map<std::string, int64_t>& Defines() { return m_defines; }
    // Every file read so far (for the build's dependency list); pictures that a block embeds
    // are noted by their parser.
    const std::vector<std::string>& FilesRead() const { return m_filesRead; }
    void NoteFileRead(const std::string& path) { m_filesRead.push_back(path); }

    int64_t ParseExpression();
    // The id of a command or string: an expression that names at least one id, so that every
    // such id has its name in an ids/ header (where code and the duplicate check find it);
    // a bare number stops the build. what says which id it is ("command id").
    int64_t ParseNamedId(const char* what);

private:
    struct Source {
        std::string path;
        std::string text;
        size_t pos = 0;
        int line = 1;
        bool atLineStart = true;
        bool stopAtEnd = false;  // the value of a #define: ends its expression
    };
    Token Lex();
    void Directive(Source& src);
    std::string ResolveInclude(const std::string& from, const std::string& name) const;
    int64_t Primary();
    int64_t Unary();
    int64_t Additive();
    int64_t BitAnd();

    std::vector<std::string> m_includeDirs;
    std::vector<std::unique_ptr<Source>> m_sources;
    std::map<std::string, int64_t> m_defines;
    std::vector<std::string> m_filesRead;
    int m_namesUsed = 0;  // names an expression has resolved, for ParseNamedId
    Token m_peek;
    bool m_havePeek = false;
};

// What the block parsers produce; the writer turns it into C++.
struct Output {
    std::map<uint32_t, std::string> strings;                    // string table: id -> UTF-8 text
    std::vector<std::string> definitions;                       // extra C++ definitions from later block kinds
    std::vector<std::string> registrations;                     // statements run by PedivarRegisterResources()
    std::vector<std::string> includes;                          // headers the definitions need
    WindowResources windows;                                    // DIALOG(EX), MENU(EX), ACCELERATORS, TOOLBAR, BITMAP
    std::string registerFunction = "PedivarRegisterResources";  // the generated function's name
};

// Reads one script (and what it includes) into the output.
void ParseScript(Lexer& lexer, Output& out);

// Reads the scripts into one output, each starting with only the ids it includes itself, so
// that an id used twice in any of them stops the build. Returns every file read.
std::vector<std::string> ParseScripts(const std::vector<std::string>& scripts,
                                      const std::vector<std::string>& includeDirs, Output& out);

// A make-style dependency file: the target depends on every file read.
std::string DepFileText(const std::string& target, const std::vector<std::string>& files);

// The generated C++ source.
std::string WriteSource(const Output& out);

// A C++ string literal for UTF-8 bytes (octal escapes for anything unusual).
std::string CppLiteral(const std::string& bytes);

}  // namespace rescomp
