#include "foundation/PackedArray.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

void AppendNumber(std::string& out, unsigned long long v)
{
    char buf[24];
    int n = snprintf(buf, sizeof buf, "%llu", v);
    out.append(buf, (size_t)n);
}

void AppendEntry(std::string& out, size_t k, size_t len)
{
    if (k > 1) {
        AppendNumber(out, k);
        out += ':';
    }
    AppendNumber(out, len);
    out += ',';
}

// Reads a decimal number of at most nine digits (every count and length of a stored
// list fits) and advances p; false when there is none.
bool ReadNumber(const char*& p, const char* end, size_t& value)
{
    const char* start = p;
    size_t v = 0;
    while (p < end && *p >= '0' && *p <= '9') {
        if (p - start >= 9)
            return false;
        v = v * 10 + (size_t)(*p - '0');
        ++p;
    }
    if (p == start)
        return false;
    value = v;
    return true;
}

bool Expect(const char*& p, const char* end, char c)
{
    if (p >= end || *p != c)
        return false;
    ++p;
    return true;
}

struct CRun {
    size_t count;
    size_t length;
};

// Reads one length entry, "k:length," or "length,".
bool ReadEntry(const char*& p, const char* end, CRun& run)
{
    size_t first;
    if (!ReadNumber(p, end, first))
        return false;
    if (p < end && *p == ':') {
        ++p;
        if (first < 2)
            return false;
        run.count = first;
        if (!ReadNumber(p, end, run.length))
            return false;
    } else {
        run.count = 1;
        run.length = first;
    }
    return Expect(p, end, ',');
}

}  // namespace

CString PackStringArray(const CStringArray& items)
{
    const size_t n = (size_t)items.GetSize();
    size_t runs = 0;
    for (size_t i = 0; i < n; ++i)
        if (i == 0 || items[(INT_PTR)i] != items[(INT_PTR)(i - 1)])
            ++runs;

    std::string out;
    if (runs < n / 2) {
        // Few distinct runs: each run's text is written once.
        out += 'r';
        AppendNumber(out, n);
        out += ',';
        AppendNumber(out, runs);
        out += ',';
        std::vector<size_t> starts;
        for (size_t i = 0; i < n;) {
            size_t j = i + 1;
            while (j < n && items[(INT_PTR)j] == items[(INT_PTR)i])
                ++j;
            AppendEntry(out, j - i, (size_t)items[(INT_PTR)i].GetLength());
            starts.push_back(i);
            i = j;
        }
        for (size_t s : starts)
            out.append((LPCTSTR)items[(INT_PTR)s], (size_t)items[(INT_PTR)s].GetLength());
    } else {
        out += 'a';
        AppendNumber(out, n);
        out += ',';
        for (size_t i = 0; i < n;) {
            const int len = items[(INT_PTR)i].GetLength();
            size_t j = i + 1;
            while (j < n && items[(INT_PTR)j].GetLength() == len)
                ++j;
            AppendEntry(out, j - i, (size_t)len);
            i = j;
        }
        for (size_t i = 0; i < n; ++i)
            out.append((LPCTSTR)items[(INT_PTR)i], (size_t)items[(INT_PTR)i].GetLength());
    }
    return CString(out.c_str(), (int)out.size());
}

BOOL UnpackStringArray(LPCTSTR text, CStringArray& items)
{
    return UnpackStringArray(text, text ? (int)strlen(text) : 0, items);
}

namespace {
BOOL UnpackBytes(LPCTSTR text, int length, CStringArray& items);
}  // namespace

BOOL UnpackStringArray(LPCTSTR text, int length, CStringArray& items)
{
    if (UnpackBytes(text, length, items))
        return TRUE;
    // A list written in the single-byte encoding of older files counts its items' lengths in
    // those bytes; its text was read as UTF-8 (StoredTextToUtf8), so it is unpacked from the
    // bytes it came from and each item read again.
    std::string bytes;
    if (!text || length <= 0 || !Utf8IsValid(text, length) || !Utf8ToStoredSingleByte(text, length, bytes) ||
        int(bytes.size()) == length || !UnpackBytes(bytes.data(), int(bytes.size()), items))
        return FALSE;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        const std::string item = StoredTextToUtf8(items[i].GetString(), items[i].GetLength());
        items[i] = CString(item.c_str(), int(item.size()));
    }
    return TRUE;
}

namespace {
BOOL UnpackBytes(LPCTSTR text, int length, CStringArray& items)
{
    items.RemoveAll();
    if (!text || length <= 0)
        return FALSE;
    const char* p = text;
    const char* end = text + length;
    const char form = *p++;
    if (form != 'a' && form != 'r')
        return FALSE;

    size_t count;
    if (!ReadNumber(p, end, count) || !Expect(p, end, ','))
        return FALSE;
    // Items of a run of empty texts cost no input, so the count is bounded separately:
    // no stored list comes near a million items unless its text is that long.
    if (count > (size_t)1 << 20 && count > (size_t)length)
        return FALSE;

    std::vector<CRun> runs;
    size_t entries = count;  // "a": entries until the items are covered
    if (form == 'r') {
        if (!ReadNumber(p, end, entries) || !Expect(p, end, ',') || entries > count || (count > 0 && entries == 0))
            return FALSE;
    }

    size_t covered = 0;
    size_t textBytes = 0;
    const size_t maxBytes = (size_t)(end - p);
    while (form == 'a' ? covered < count : runs.size() < entries) {
        CRun run;
        if (!ReadEntry(p, end, run) || run.count > count - covered)
            return FALSE;
        // Lengths must fit the text that follows; checked as they come so that no sum
        // can overflow.
        const size_t bytes = form == 'a' ? run.count * run.length : run.length;
        if (run.length > maxBytes || bytes > maxBytes || textBytes + bytes > maxBytes)
            return FALSE;
        textBytes += bytes;
        covered += run.count;
        runs.push_back(run);
    }
    if (covered != count || (size_t)(end - p) != textBytes)
        return FALSE;
    // No item holds a NUL byte: one that does is damage, refused rather than cut short.
    if (textBytes > 0 && memchr(p, 0, textBytes))
        return FALSE;

    items.SetSize((INT_PTR)count);
    INT_PTR index = 0;
    for (const CRun& run : runs) {
        if (form == 'r') {
            const CString item(p, (int)run.length);
            p += run.length;
            for (size_t k = 0; k < run.count; ++k)
                items[index++] = item;
        } else {
            for (size_t k = 0; k < run.count; ++k) {
                items[index++] = CString(p, (int)run.length);
                p += run.length;
            }
        }
    }
    return TRUE;
}
}  // namespace

CString PackUIntArray(const CUIntArray& values)
{
    std::string out;
    AppendNumber(out, (size_t)values.GetSize());
    for (INT_PTR i = 0; i < values.GetSize(); ++i) {
        out += ',';
        AppendNumber(out, values[i]);
    }
    return CString(out.c_str(), (int)out.size());
}

BOOL UnpackUIntArray(LPCTSTR text, CUIntArray& values)
{
    values.RemoveAll();
    if (!text || !*text)
        return FALSE;
    const char* p = text;
    const char* end = text + strlen(text);
    size_t count;
    if (!ReadNumber(p, end, count) || count > (size_t)(end - p) / 2)
        return FALSE;  // every value needs a comma and a digit
    values.SetSize((INT_PTR)count);
    for (size_t i = 0; i < count; ++i) {
        const char* start = p + 1;
        unsigned long long v = 0;
        bool ok = Expect(p, end, ',');
        while (ok && p < end && *p >= '0' && *p <= '9') {
            v = v * 10 + (unsigned)(*p++ - '0');
            ok = v <= 0xFFFFFFFFull;
        }
        if (!ok || p == start) {
            values.RemoveAll();
            return FALSE;
        }
        values[(INT_PTR)i] = (UINT)v;
    }
    if (p != end) {
        values.RemoveAll();
        return FALSE;
    }
    return TRUE;
}
