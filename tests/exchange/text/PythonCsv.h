// Text files read back by Python's csv module, an independent reader of what the export writes.
#pragma once

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using CsvRows = std::vector<std::vector<std::string>>;

// Each file's rows and each row's fields; nothing when Python could not run.
inline std::vector<CsvRows> ReadWithPythonsCsvModule(const std::vector<std::string>& paths)
{
    // Fields are joined by \x1f, while \x1e ends each row and \x1d each file: rows a,b and c come
    // out as a\x1fb\x1ec\x1e\x1d. The newline="" arguments keep line breaks inside fields as they
    // are, and utf-8-sig drops a leading byte-order mark.
    static const char kReadCsv[] = R"(import csv, sys
with open(sys.argv[1], "w", encoding="utf-8", newline="") as out:
    for path in sys.argv[2:]:
        with open(path, newline="", encoding="utf-8-sig") as f:
            for row in csv.reader(f):
                out.write("\x1f".join(row) + "\x1e")
        out.write("\x1d")
)";
    const std::string dir = getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp";
    const std::string script = dir + "/read_csv.py", rowsPath = dir + "/rows.txt";
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // Python starts.
    std::ofstream(script) << kReadCsv;
    std::vector<std::string> args = {std::ifstream("/usr/bin/python3").good() ? "/usr/bin/python3" : "python3", script,
                                     rowsPath};
    args.insert(args.end(), paths.begin(), paths.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must not change from here until execvp.
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[0], argv.data());
        // Reached only when execvp fails; _exit skips the exit handlers and stdio buffers copied
        // from the test process.
        _exit(127);
    }
    int status = 0;
    std::vector<CsvRows> files;
    if (pid < 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return files;
    // Gives one part more than there are separators, so even an empty text yields one empty part.
    auto split = [](const std::string& text, char at) {
        std::vector<std::string> parts;
        size_t from = 0;
        for (size_t cut; (cut = text.find(at, from)) != std::string::npos; from = cut + 1)
            parts.push_back(text.substr(from, cut - from));
        parts.push_back(text.substr(from));
        return parts;
    };
    std::ifstream in(rowsPath, std::ios::binary);
    std::vector<std::string> fileTexts =
        split(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), '\x1d');
    fileTexts.pop_back();  // after the last file's end
    for (const std::string& fileText : fileTexts) {
        std::vector<std::string> rows = split(fileText, '\x1e');
        // Drops the empty part after the last row's end; a file without rows keeps its place as an
        // empty entry.
        rows.pop_back();
        files.emplace_back();
        for (const std::string& row : rows)
            files.back().push_back(split(row, '\x1f'));
    }
    return files;
}
