// A string builder that keeps up to N bytes in an inline buffer and moves to the heap when
// longer, so that short texts are built without allocating and long ones have no limit.
#pragma once

#include "platform/base/Exceptions.h"
#include "platform/base/String.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

template <int N> class CFixedBufString {
public:
    CFixedBufString() { m_inline[0] = '\0'; }
    CFixedBufString(const CFixedBufString& other) : CFixedBufString() { Assign(other.GetString(), other.GetLength()); }
    CFixedBufString& operator=(const CFixedBufString& other)
    {
        if (this != &other)
            Assign(other.GetString(), other.GetLength());
        return *this;
    }
    CFixedBufString& operator=(LPCTSTR text)
    {
        Assign(text, text ? static_cast<int>(std::strlen(text)) : 0);
        return *this;
    }

    void Empty() { SetLength(0); }
    int GetLength() const { return m_length; }
    bool IsEmpty() const { return m_length == 0; }
    LPCTSTR GetString() const { return m_heap ? m_heap.get() : m_inline; }
    operator LPCTSTR() const { return GetString(); }
    char GetAt(int i) const
    {
        if (i < 0 || i >= m_length)
            AfxThrowInvalidArgException();
        return GetString()[i];
    }

    // Sets the length (bytes beyond the old length are undefined until written) and returns
    // the writable text, which keeps its terminator at the new length.
    LPTSTR SetLength(int length)
    {
        if (length < 0)
            AfxThrowInvalidArgException();
        if (length <= N) {
            if (m_heap) {
                std::memcpy(m_inline, m_heap.get(), static_cast<size_t>(std::min(length, m_length)));
                m_heap.reset();
                m_capacity = 0;
            }
        } else if (!m_heap || length > m_capacity) {
            // Room for twice the length, and for the larger builders at least 10000 bytes.
            int capacity = length > (0x7FFFFFFF - 1) / 2 ? length : length * 2;
            if (N >= 2000 && capacity < 10000)
                capacity = 10000;
            std::unique_ptr<char[]> heap(new char[static_cast<size_t>(capacity) + 1]);
            std::memcpy(heap.get(), GetString(), static_cast<size_t>(m_length));
            m_heap = std::move(heap);
            m_capacity = capacity;
        }
        m_length = length;
        LPTSTR p = m_heap ? m_heap.get() : m_inline;
        p[length] = '\0';
        return p;
    }

    void Append(LPCTSTR text)
    {
        if (text && *text)
            Append(text, static_cast<int>(std::strlen(text)));
    }
    void Append(const CString& text) { Append(text.GetString(), text.GetLength()); }
    template <int M> void Append(const CFixedBufString<M>& text) { Append(text.GetString(), text.GetLength()); }
    void Append(LPCTSTR text, int length)
    {
        if (!text || length <= 0)
            return;
        const int old = m_length;
        if (length > 0x7FFFFFFF - old)
            AfxThrowMemoryException();
        // The text may lie in this builder's own buffer, which may move.
        const std::string copy(text, static_cast<size_t>(length));
        LPTSTR p = SetLength(old + length);
        std::memcpy(p + old, copy.data(), copy.size());
    }
    void AppendChar(char ch) { Append(&ch, 1); }

    // The position of the character at or after start, -1 when absent.
    int Find(char ch, int start = 0) const
    {
        for (int i = start < 0 ? 0 : start; i < m_length; ++i)
            if (GetString()[i] == ch)
                return i;
        return -1;
    }

    // The first n bytes (all of it when shorter).
    CString GetLeft(int n) const
    {
        if (n <= 0)
            return CString();
        return CString(GetString(), n < m_length ? n : m_length);
    }

private:
    void Assign(LPCTSTR text, int length)
    {
        const std::string copy(text ? text : "", static_cast<size_t>(length));
        LPTSTR p = SetLength(length);
        std::memcpy(p, copy.data(), copy.size());
    }

    char m_inline[N + 1];
    std::unique_ptr<char[]> m_heap;
    int m_length = 0;
    int m_capacity = 0;
};
