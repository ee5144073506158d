// What a benchmark prints beside its figures on a shared machine: each figure the median of a
// few runs of the same work, the build it was measured in (with or without the PV_ASSERT
// checks) and the load average of the machine while it ran.
#pragma once

#include "platform/base/Assert.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace benchfigures {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// The middle value; of an even count, the mean of the two middle values.
inline double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The median of nRuns runs; run(i) does the work of run i and returns the milliseconds it took
// for the part that is measured.
template <class Run> double MedianMs(int nRuns, Run run)
{
    std::vector<double> times;
    for (int i = 0; i < nRuns; ++i)
        times.push_back(run(i));
    return Median(times);
}

// The median time of nRounds rounds of the work, in seconds.
template <class Work> double MedianSeconds(int nRounds, Work work)
{
    std::vector<double> times;
    for (int r = 0; r < nRounds; ++r) {
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    return Median(times);
}

// A line of the process's status in megabytes ("VmHWM:" the peak resident memory since the
// process started this program, or since the last ResetPeakMemory; "VmRSS:" what it holds
// now), or -1. A child's peak is read so, in the child: the rusage of a forked child would count
// the parent's pages from before the exec.
inline double StatusMB(const char* key)
{
    double kb = -1;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        const size_t length = std::strlen(key);
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, key, length) == 0) {
                kb = std::atof(line + length);
                break;
            }
        std::fclose(f);
    }
    return kb < 0 ? -1 : kb / 1024.0;
}

// The peak memory of the process (VmHWM) is set back to what it holds now, so that the next
// reading is the peak of the work in between. False where the system cannot do it.
inline bool ResetPeakMemory()
{
    FILE* f = std::fopen("/proc/self/clear_refs", "w");
    if (!f)
        return false;
    const bool bWritten = std::fputs("5", f) >= 0;
    return std::fclose(f) == 0 && bWritten;
}

// The 1, 5 and 15 minute load averages; zeros where the system does not tell them.
struct SLoad {
    double d1 = 0, d5 = 0, d15 = 0;
};

inline SLoad ReadLoadAverage()
{
    SLoad load;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf %lf %lf", &load.d1, &load.d5, &load.d15) != 3)
            load = SLoad();
        std::fclose(f);
    }
    return load;
}

// "load average 1.23 0.98 0.87 (at the end)".
inline void PrintLoadAverage(const char* when)
{
    const SLoad load = ReadLoadAverage();
    std::printf("load average %.2f %.2f %.2f (%s)\n", load.d1, load.d5, load.d15, when);
}

// The mark printed beside a figure and its goal: a check when the goal is met, else MISSED.
inline const char* GoalMark(bool bMet)
{
    return bMet ? "\u2713" : "MISSED";
}

// A folder of the benchmark's own for the files it writes, made in TMPDIR (else /tmp) and
// removed with everything in it when the benchmark ends.
class CScratchFolder {
public:
    explicit CScratchFolder(const char* pszName)
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + pszName + "-XXXXXX";
        if (mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~CScratchFolder()
    {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;

    // Empty when the folder could not be made.
    const std::string& GetPath() const { return m_path; }

private:
    std::string m_path;
};

inline const char* BuildText()
{
    return PV_ASSERTS_ON ? "test build (PV_ASSERT checks on)" : "release build (PV_ASSERT checks off)";
}

inline void PrintBuild(int nRuns)
{
    std::printf("%s; each figure the median of %d runs\n", BuildText(), nRuns);
}

// Runs a program in a new process with the arguments (the first its name; the program this one
// when the path is empty) and gives what it wrote to its standard output; false when it did not
// end with 0. A benchmark that measures in fresh processes runs each round so.
inline bool RunCapturing(const std::string& program, const std::vector<std::string>& args, std::string& out)
{
    out.clear();
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        execv(program.empty() ? "/proc/self/exe" : program.c_str(), argv.data());
        _exit(127);
    }
    close(fds[1]);
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0)
        out.append(buf, size_t(n));
    close(fds[0]);
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace benchfigures

// The same lines headed by the benchmark's name, for benchmarks that print several sections.
inline double BenchMedian(std::vector<double> values)
{
    return benchfigures::Median(std::move(values));
}

// "name: test build (PV_ASSERT checks on)" or the release build's line: which build was measured.
inline void BenchPrintBuild(const char* pszName)
{
    std::printf("%s: %s\n", pszName, benchfigures::BuildText());
}

// "name: machine load <when> 1.00 2.00 3.00" (the one-, five- and fifteen-minute averages).
inline void BenchPrintLoad(const char* pszName, const char* pszWhen)
{
    const benchfigures::SLoad load = benchfigures::ReadLoadAverage();
    std::printf("%s: machine load %s %.2f %.2f %.2f\n", pszName, pszWhen, load.d1, load.d5, load.d15);
}
