// Loading a gene configuration grows with its size and no faster: the same configuration
// with 25,000 to 200,000 lines of comments, of continued lines and of named conditions that
// each build on the one before. Each figure is the median of three loads; the last column
// is the time per line, which stays level when the load grows linearly.
#include "genetics/Genome.h"

#include "bench/BenchFigures.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

enum class EFiller { comments, continued, namedConditions };

void AddLine(CStringArray& lines, CArray<int, int>& numbers, const CString& text)
{
    lines.Add(text);
    numbers.Add(static_cast<int>(numbers.GetSize()) + 1);
}

// A small section with two genes, then n lines of the filler.
void MakeConfig(EFiller filler, int n, CStringArray& lines, CArray<int, int>& numbers)
{
    AddLine(lines, numbers, "desc a configuration for timing");
    AddLine(lines, numbers, "[genes G]");
    AddLine(lines, numbers, "gene E E:50, e:50");
    AddLine(lines, numbers, "gene A A:40, a:60");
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
        }
        AddLine(lines, numbers, line);
    }
}

double LoadSeconds(EFiller filler, int n)
{
    CStringArray lines;
    CArray<int, int> numbers;
    MakeConfig(filler, n, lines, numbers);
    std::vector<double> t;
    for (int round = 0; round < 3; ++round) {
        CGenomeSet set;
        const auto start = Clock::now();
        const CString error = set.Load(lines, numbers, FALSE);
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

int main()
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    benchfigures::PrintLoadAverage("at the start");
    const struct {
        EFiller filler;
        const char* name;
    } kinds[] = {{EFiller::comments, "comment lines"},
                 {EFiller::continued, "continued lines"},
                 {EFiller::namedConditions, "named conditions"}};
    for (const auto& k : kinds) {
        std::printf("%s:\n", k.name);
        for (int n = 25000; n <= 200000; n *= 2) {
            const double s = LoadSeconds(k.filler, n);
            std::printf("  %7d lines  %8.3f s  %6.2f us a line\n", n, s, s / n * 1e6);
        }
    }
    return 0;
}
