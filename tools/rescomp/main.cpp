// pedivar_rescomp: converts the resource scripts into one C++ source file.
//   pedivar_rescomp -o <output.cpp> [-I <include folder>]... [-f <function>] <script.rc>...
// -f names the generated registration function (PedivarRegisterResources by default), so that
// a test can carry scripts of its own beside the program's.
// The output is rewritten only when its text changes, so that a build does not recompile
// the tables for nothing.
#include "ResScript.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv)
{
    std::string output;
    std::vector<std::string> includeDirs;
    std::vector<std::string> scripts;
    std::string function = "PedivarRegisterResources";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "-o" && i + 1 < argc)
            output = argv[++i];
        else if (a == "-I" && i + 1 < argc)
            includeDirs.push_back(argv[++i]);
        else if (a == "-f" && i + 1 < argc)
            function = argv[++i];
        else if (!a.empty() && a[0] == '-') {
            std::cerr << "pedivar_rescomp: unknown option " << a << "\n";
            return 2;
        } else
            scripts.push_back(a);
    }
    if (output.empty() || scripts.empty()) {
        std::cerr << "usage: pedivar_rescomp -o <output.cpp> [-I <folder>]... [-f <function>] <script.rc>...\n";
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
    try {
        for (const std::string& script : scripts) {
            // Each script starts with only the ids it includes itself.
            rescomp::Lexer lexer(includeDirs);
            lexer.PushFile(script);
            rescomp::ParseScript(lexer, out);
        }
    } catch (const rescomp::Error& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }

    std::string text = rescomp::WriteSource(out);
    {
        std::ifstream old(output, std::ios::binary);
        if (old) {
            std::ostringstream s;
            s << old.rdbuf();
            if (s.str() == text)
                return 0;
        }
    }
    std::string temp = output + ".tmp";
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        f << text;
        if (!f.flush()) {
            std::cerr << output << ": cannot be written\n";
            return 1;
        }
    }
    if (std::rename(temp.c_str(), output.c_str()) != 0) {
        std::cerr << output << ": cannot be written\n";
        return 1;
    }
    return 0;
}
