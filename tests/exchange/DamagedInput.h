// Feeds a reader damaged copies of a good input: every truncation, then single bit flips
// (every bit of a small input; of a larger one every bit of its first bytes, where headers and
// counts live, and a fixed sample of the rest). Each copy is a buffer of exactly its size, so
// that the sanitizer build sees a read past the end. The reader must end each run normally
// (what it made of the damage is in its report) or with one of the program's exceptions;
// anything else, or a memory exception (a count that was not checked before memory was
// taken), fails the test with the copy that caused it. Header-only, for the format tests in
// every tests/exchange/ folder.
#pragma once

#include "platform/base/Exceptions.h"
#include "platform/base/Types.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

struct CDamageRuns {
    int nRuns = 0;
    int nThrown = 0;  // ended in one of the program's exceptions
};

// Reads one copy; the bytes live only during the call.
using DamagedInputReader = std::function<void(const BYTE* pData, size_t nSize)>;

namespace damaged_input {

// Inputs up to this size get every bit flipped, larger ones the head and a sample.
constexpr size_t nAllBits = 512;
constexpr size_t nHeadBytes = 64;

inline void RunOne(const DamagedInputReader& read, const std::vector<BYTE>& copy, const std::string& what,
                   CDamageRuns& runs, int& nReported)
{
    // A buffer of exactly the copy's size: no slack after the last byte.
    std::unique_ptr<BYTE[]> bytes(new BYTE[copy.size() + (copy.empty() ? 1 : 0)]);
    std::copy(copy.begin(), copy.end(), bytes.get());
    ++runs.nRuns;
    std::string fault;
    try {
        read(bytes.get(), copy.size());
    } catch (CMemoryException&) {
        fault = "a memory exception (a count not checked before taking memory?)";
    } catch (CException&) {
        ++runs.nThrown;
    } catch (std::exception& e) {
        fault = std::string("a foreign exception: ") + e.what();
    } catch (...) {
        fault = "an exception of no known class";
    }
    // A damaged file tends to break the same way many times: the first few say enough.
    if (!fault.empty() && ++nReported <= 5)
        ADD_FAILURE() << "The reader ended in " << fault << " on the good input " << what;
}

}  // namespace damaged_input

// Runs the reader on every truncation of the good input and on single bit flips of it; at
// most nSampledFlips flips beyond the head of a large input. Returns how the runs ended.
inline CDamageRuns RunOnDamagedCopies(const std::vector<BYTE>& good, const DamagedInputReader& read,
                                      size_t nSampledFlips = 2048)
{
    using namespace damaged_input;
    CDamageRuns runs;
    int nReported = 0;
    for (size_t n = 0; n < good.size(); ++n)
        RunOne(read, std::vector<BYTE>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)),
               "truncated to " + std::to_string(n) + " bytes", runs, nReported);

    auto flip = [&](size_t bit) {
        std::vector<BYTE> copy = good;
        copy[bit / 8] = static_cast<BYTE>(copy[bit / 8] ^ (1u << (bit % 8)));
        RunOne(read, copy, "with bit " + std::to_string(bit % 8) + " of byte " + std::to_string(bit / 8) + " flipped",
               runs, nReported);
    };
    const size_t nBits = good.size() * 8;
    const size_t nHeadBits = (good.size() <= nAllBits ? good.size() : nHeadBytes) * 8;
    for (size_t bit = 0; bit < nHeadBits; ++bit)
        flip(bit);
    if (nHeadBits < nBits) {
        std::mt19937 random(20240611u);  // fixed: a failure comes back on every run
        std::uniform_int_distribution<size_t> pick(nHeadBits, nBits - 1);
        for (size_t k = 0; k < nSampledFlips; ++k)
            flip(pick(random));
    }
    return runs;
}

inline std::vector<BYTE> BytesOf(const std::string& text)
{
    return std::vector<BYTE>(text.begin(), text.end());
}
