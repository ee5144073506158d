// Loading a gene configuration grows with its size and no faster: the same configuration
// with 25,000 to 200,000 lines of comments, of continued lines, of named conditions that
// each build on the one before, of "#$ColourN" headings each followed by a named condition
// of its own, and of the same pairs as blocks of the user's file that replace as many
// "#$ColourN" placeholders. Each figure is the median of three loads; the last column is the
// time per line, which stays level when the load grows linearly.
#include "platform/base/File.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Folders.h"
#include "platform/base/TempFile.h"

#include "genetics/GeneConfigLoader.h"
#include "genetics/Genome.h"

#include "bench/BenchFigures.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

enum class EFiller { comments, continued, namedConditions, headedConditions, userBlocks };

void AddLine(CStringArray& lines, CArray<int, int>& numbers, const CString& text)
{
    lines.Add(text);
    numbers.Add(static_cast<int>(numbers.GetSize()) + 1);
}

// Line i of "#$ColourN" headings, each followed by a condition of its own.
CString HeadedConditionLine(int i)
{
    CString line;
    if (i % 2)
        line.Format("#$Colour%d", i / 2 + 1);
    else
        line.Format("bb means black %d", i / 2);
    return line;
}

// A small section with three genes, then n lines of the filler.
void MakeConfig(EFiller filler, int n, CStringArray& lines, CArray<int, int>& numbers)
{
    AddLine(lines, numbers, "desc a configuration for timing");
    AddLine(lines, numbers, "[genes G]");
    AddLine(lines, numbers, "gene E E:50, e:50");
    AddLine(lines, numbers, "gene A A:40, a:60");
    AddLine(lines, numbers, "gene B B:70, b:30");
    AddLine(lines, numbers, "E,- means n0");
    CString line;
    for (int i = 1; i <= n; ++i) {
        switch (filler) {
        case EFiller::comments:
            line.Format("# comment line %d", i);
            break;
        case EFiller::continued:
            line.Format("%s part %d of a long description%s", i % 50 == 1 ? "desc" : "", i, i % 50 ? " \\" : "");
            break;
        case EFiller::namedConditions:
            line.Format("n%d means n%d", i - 1, i);
            break;
        case EFiller::headedConditions:
            line = HeadedConditionLine(i);
            break;
        case EFiller::userBlocks:
            // Half as many placeholders as the user's file has lines.
            if (i % 2 == 0)
                continue;
            line.Format("#$Colour%d", i / 2 + 1);
            break;
        }
        AddLine(lines, numbers, line);
    }
}

// The user's file of the user-block filler, in the data folder (a private one); removed for
// any other.
void WriteUserFile(EFiller filler, int n)
{
    const CString path = JoinPath(GetDataFolder(TRUE), GENETICS_USER_FILE);
    if (filler != EFiller::userBlocks) {
        DeleteFile(path);
        return;
    }
    CString text;
    for (int i = 1; i <= n; ++i)
        text += HeadedConditionLine(i) + "\n";
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    file.Write(text.GetString(), static_cast<UINT>(text.GetLength()));
    file.Close();
}

double LoadSeconds(EFiller filler, int n)
{
    CStringArray lines;
    CArray<int, int> numbers;
    MakeConfig(filler, n, lines, numbers);
    WriteUserFile(filler, n);
    std::vector<double> t;
    for (int round = 0; round < 3; ++round) {
        CGenomeSet set;
        const auto start = Clock::now();
        const CString error = set.Load(lines, numbers, filler == EFiller::userBlocks);
        t.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        if (!error.IsEmpty()) {
            std::printf("load failed: %s\n", error.GetString());
            std::exit(1);
        }
    }
    std::sort(t.begin(), t.end());
    return t[1];
}
}  // namespace

// With an argument only the fillers whose name begins with it run ("user", "headed" ...).
int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    SetDataFolderOverride(GetPrivateTempFolder());
    benchfigures::PrintLoadAverage("at the start");
    const struct {
        EFiller filler;
        const char* name;
    } kinds[] = {{EFiller::comments, "comment lines"},
                 {EFiller::continued, "continued lines"},
                 {EFiller::namedConditions, "named conditions"},
                 {EFiller::headedConditions, "headed named conditions"},
                 {EFiller::userBlocks, "user's blocks"}};
    for (const auto& k : kinds) {
        if (argc > 1 && std::strncmp(k.name, argv[1], std::strlen(argv[1])) != 0)
            continue;
        std::printf("%s:\n", k.name);
        double firstPerLine = 0, lastPerLine = 0;
        for (int n = 25000; n <= 200000; n *= 2) {
            const double s = LoadSeconds(k.filler, n);
            std::printf("  %7d lines  %8.3f s  %6.2f us a line\n", n, s, s / n * 1e6);
            if (firstPerLine == 0)
                firstPerLine = s / n;
            lastPerLine = s / n;
        }
        // Growth with the length and no faster: eight times the lines in at most twice the time a
        // line (a load that grew with the square of the length would take eight times as long).
        const double growth = firstPerLine > 0 ? lastPerLine / firstPerLine : 0;
        std::printf("  time a line at 200000 lines %.2f times that at 25000 (goal <= 2, growth with the length) %s\n",
                    growth, benchfigures::GoalMark(growth <= 2));
    }
    return 0;
}
