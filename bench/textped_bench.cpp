// The text pedigree import's decoding at the most generations the dialog allows (16): a file of
// one animal, then pedigrees of more and more generations, both as the importable tree the text
// pedigree form prints and as one line per ancestor. Goals: 16 generations decode a one-animal
// file in under 0.1 s and under 50 MB, and the time grows with the text, not with 2^16 (the
// one-animal file takes as long at 16 generations as at 4). There is no other program that reads
// these texts, so the figures stand beside their goals, not beside a peer. Each figure is the
// median of three rounds; the peak memory is the process's (VmHWM), reset before each text.
//
//   textped_bench [largest generations of a text, 1 to 16; default 14]
#include "foundation/Terms.h"

#include "exchange/textped/TextPedigreeImport.h"
#include "forms/TextPedigreeTemplate.h"

#include "bench/BenchAnimalDoc.h"
#include "bench/BenchFigures.h"
#include "bench/ExchangeBench.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using exchangebench::Clock;
using exchangebench::Seconds;

// The name of the ancestor at a path ("SD": the sire's dam), "Pup" for the subject.
CString NameOf(const CString& path)
{
    return path.IsEmpty() ? CString("Pup") : "Anc " + path;
}

// Every path of g generations, generation by generation, sires first.
std::vector<CString> Paths(int g)
{
    std::vector<CString> paths = {CString()};
    for (int n = 1; n <= g; ++n)
        for (DWORD j = 0; j < (DWORD(1) << n); ++j) {
            CString path;
            for (int bit = n - 1; bit >= 0; --bit)
                path += (j >> bit) & 1 ? 'D' : 'S';
            paths.push_back(path);
        }
    return paths;
}

// The importable tree of g generations, drawn as the form draws it.
CString TreeText(int g)
{
    CMapStringToString values;
    for (const CString& path : Paths(g))
        values.SetAt(path + "_TitledName", NameOf(path));
    CAncTextFormTemplateData data;
    data.m_nGenerations = g;
    return "Pedigree Of Pup\r\n\r\n" + RenderDecodedPedigree(data, values);
}

// The same pedigree as one line per ancestor.
CString ListingText(int g)
{
    const CString f = ExpandTerms("~FemaleLetter~"), m = ExpandTerms("~MaleLetter~");
    std::string text = "Pup - Info\nInbreeding: 0%\n\n" + std::string(f.GetString()) + " - R1\n";
    int n = 0;
    for (const CString& path : Paths(g)) {
        if (path.IsEmpty())
            continue;
        if (path.GetLength() != n) {
            n = path.GetLength();
            text += "--G" + std::to_string(n) + "------\n";
        }
        // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on the sum of temporaries.
        text += ' ';
        text += (path.Right(1) == "D" ? f : m).GetString();
        text += '-';
        text += NameOf(path).GetString();
        text += '\n';
    }
    return CString(std::string_view(text));
}

struct CFigure {
    double ms = 0;
    double peakMB = 0, grewMB = 0;
    int nAnimals = 0;
    CString error;
};

// Decodes the text at the generations asked for, three rounds.
CFigure Decode(const CString& text, int nGenerations, const CReg& animals)
{
    std::vector<double> times, peaks, growths;
    CFigure figure;
    for (int round = 0; round < exchangebench::kRounds; ++round) {
        CImportTextPedSettings settings;
        settings.m_nGenerations = nGenerations;
        const bool bPeak = benchfigures::ResetPeakMemory();
        const double before = benchfigures::StatusMB("VmRSS:");
        CTextPedDecoded decoded;
        const auto start = Clock::now();
        figure.error = DecodeTextPedigree(PrepareTextPedigree(text), settings, CString(), animals, decoded);
        times.push_back(Seconds(start) * 1000);
        const double peak = bPeak ? benchfigures::StatusMB("VmHWM:") : -1;
        peaks.push_back(peak);
        growths.push_back(peak >= 0 ? peak - before : -1);
        figure.nAnimals = static_cast<int>(decoded.m_paths.GetSize());
    }
    figure.ms = exchangebench::Median(times);
    figure.peakMB = exchangebench::Median(peaks);
    figure.grewMB = exchangebench::Median(growths);
    return figure;
}

void PrintFigure(const char* what, int nLines, int nGenerations, const CFigure& f)
{
    std::printf("%-34s %9d %5d %10.3f %9.1f %9.1f %8d%s%s\n", what, nLines, nGenerations, f.ms, f.peakMB, f.grewMB,
                f.nAnimals, f.error.IsEmpty() ? "" : "  ", f.error.GetString());
}

int LineCount(const CString& text)
{
    return static_cast<int>(std::count(text.GetString(), text.GetString() + text.GetLength(), '\n')) + 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const int nLargest = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, 16) : 14;
    exchangebench::PrintBuild();
    exchangebench::PrintLoad("before");
    CBenchAnimalDoc doc;  // the animal register the columns are checked against
    const CReg& animals = *doc.GetReg(breg_animals);
    std::printf("medians of %d rounds; no other program reads these texts: the figures stand beside their goals\n",
                exchangebench::kRounds);
    std::printf("%-34s %9s %5s %10s %9s %9s %8s\n", "text", "lines", "asked", "ms", "peak MB", "grew MB", "animals");

    // The goal's case first, while the process is still small.
    const CString one = "Pup\r\n";
    const CFigure goal = Decode(one, 16, animals);
    PrintFigure("one animal", 1, 16, goal);
    for (int n : {4, 8, 12})
        PrintFigure("one animal", 1, n, Decode(one, n, animals));
    for (int g = 2; g <= nLargest; g += 2) {
        const CString tree = TreeText(g);
        CString what;
        what.Format("importable tree, %d generations", g);
        PrintFigure(what, LineCount(tree), 16, Decode(tree, 16, animals));
    }
    for (int g = 2; g <= nLargest; g += 2) {
        const CString listing = ListingText(g);
        CString what;
        what.Format("line per ancestor, %d generations", g);
        PrintFigure(what, LineCount(listing), 16, Decode(listing, 16, animals));
    }
    std::printf("one animal at 16 generations: %.3f ms (goal < 100) %s, peak %.1f MB (goal < 50) %s\n", goal.ms,
                benchfigures::GoalMark(goal.ms < 100), goal.peakMB, benchfigures::GoalMark(goal.peakMB < 50));
    exchangebench::PrintLoad("after");
    return 0;
}
