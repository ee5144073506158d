// pedivar_rescomp: converts the resource scripts into one C++ source file.
//   pedivar_rescomp -o <output.cpp> [-d <depfile>] [-I <include folder>]... [-f <function>] <script.rc>...
//   pedivar_rescomp --check -o <stamp> [-d <depfile>] [-I <include folder>]... <script.rc>...
// -f names the generated registration function (PedivarRegisterResources by default), so that
// each resource area, and a test with scripts of its own, registers its tables apart.
// -d writes the files read (scripts, id headers, pictures) for the build's dependencies.
// --check only reads the scripts, all of them together, so that two areas that use one id
// stop the build; the stamp file records that they passed.
// The output is rewritten only when its text changes, so that a build does not recompile
// the tables for nothing.
#include "ResScript.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// Writes the file through a temporary one; FALSE (with a message) when that fails.
bool WriteFile(const std::string& path, const std::string& text)
{
    std::string temp = path + ".tmp";
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        f << text;
        if (!f.flush()) {
            std::cerr << path << ": cannot be written\n";
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::cerr << path << ": cannot be written\n";
        return false;
    }
    return true;
}

bool SameText(const std::string& path, const std::string& text)
{
    std::ifstream old(path, std::ios::binary);
    if (!old)
        return false;
    std::ostringstream s;
    s << old.rdbuf();
    return s.str() == text;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string output;
    std::string depFile;
    bool checkOnly = false;
    std::vector<std::string> includeDirs;
    std::vector<std::string> scripts;
    std::string function = "PedivarRegisterResources";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "-o" && i + 1 < argc)
            output = argv[++i];
        else if (a == "-d" && i + 1 < argc)
            depFile = argv[++i];
        else if (a == "-I" && i + 1 < argc)
            includeDirs.push_back(argv[++i]);
        else if (a == "-f" && i + 1 < argc)
            function = argv[++i];
        else if (a == "--check")
            checkOnly = true;
        else if (!a.empty() && a[0] == '-') {
            std::cerr << "pedivar_rescomp: unknown option " << a << "\n";
            return 2;
        } else
            scripts.push_back(a);
    }
    if (output.empty() || scripts.empty()) {
        std::cerr << "usage: pedivar_rescomp [--check] -o <output> [-d <depfile>] [-I <folder>]... [-f <function>] "
                     "<script.rc>...\n";
        return 2;
    }

    if (function.empty() || std::isdigit(static_cast<unsigned char>(function[0])) ||
        function.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") !=
            std::string::npos) {
        std::cerr << "pedivar_rescomp: -f needs a C++ name\n";
        return 2;
    }
    rescomp::Output out;
    out.registerFunction = function;
    std::vector<std::string> filesRead;
    try {
        filesRead = rescomp::ParseScripts(scripts, includeDirs, out);
    } catch (const rescomp::Error& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }

    if (!depFile.empty() && !WriteFile(depFile, rescomp::DepFileText(output, filesRead)))
        return 1;
    if (checkOnly)
        return WriteFile(output, std::to_string(scripts.size()) + " scripts checked\n") ? 0 : 1;
    std::string text = rescomp::WriteSource(out);
    if (SameText(output, text))
        return 0;
    return WriteFile(output, text) ? 0 : 1;
}
