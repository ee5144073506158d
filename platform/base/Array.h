#pragma once

// Growable arrays: CArray and the named arrays built on it.
//
// Elements are real C++ objects: they are constructed when the array grows, destroyed when
// it shrinks, and moved (never copied byte-wise) when the storage is reallocated. New
// elements made by SetSize are value-initialised (numbers and pointers are 0).
//
// An index outside 0..GetSize()-1 is a programming fault; it raises CInvalidArgException in
// every build, so that it never reads or writes outside the storage.

#include "platform/base/Exceptions.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

template <class TYPE, class ARG_TYPE = const TYPE&> class CArray : public CObject {
public:
    typedef TYPE BASE_TYPE;
    typedef ARG_TYPE BASE_ARG_TYPE;

    CArray() noexcept {}
    CArray(const CArray& src) : CObject() { Copy(src); }
    CArray(CArray&& src) noexcept : CObject() { Steal(src); }
    CArray& operator=(const CArray& src)
    {
        Copy(src);
        return *this;
    }
    CArray& operator=(CArray&& src) noexcept
    {
        if (this != &src) {
            Release();
            Steal(src);
        }
        return *this;
    }
    ~CArray() { Release(); }

    // Exchanges the elements with another array's, without moving them.
    void Swap(CArray& other) noexcept
    {
        std::swap(m_pData, other.m_pData);
        std::swap(m_nSize, other.m_nSize);
        std::swap(m_nMaxSize, other.m_nMaxSize);
        std::swap(m_nGrowBy, other.m_nGrowBy);
    }

    INT_PTR GetSize() const { return m_nSize; }
    INT_PTR GetCount() const { return m_nSize; }
    BOOL IsEmpty() const { return m_nSize == 0; }
    INT_PTR GetUpperBound() const { return m_nSize - 1; }

    // Sets the number of elements. nGrowBy >= 0 also sets the smallest step by which the
    // storage grows (0: chosen by the array); large arrays grow by half their size so that
    // adding one element at a time stays cheap. A negative size raises CInvalidArgException.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1)
    {
        if (nNewSize < 0)
            AfxThrowInvalidArgException();
        if (nGrowBy >= 0)
            m_nGrowBy = nGrowBy;
        if (nNewSize == 0) {
            Release();
            return;
        }
        if (nNewSize > m_nSize) {
            Reserve(nNewSize);
            std::uninitialized_value_construct_n(m_pData + m_nSize, nNewSize - m_nSize);
        } else {
            std::destroy_n(m_pData + nNewSize, m_nSize - nNewSize);
        }
        m_nSize = nNewSize;
    }

    // Gives back the storage beyond the current size.
    void FreeExtra()
    {
        if (m_nSize == 0)
            Release();
        else if (m_nSize < m_nMaxSize)
            Reallocate(m_nSize);
    }

    void RemoveAll() { SetSize(0); }

    const TYPE& GetAt(INT_PTR nIndex) const { return m_pData[CheckIndex(nIndex)]; }
    TYPE& GetAt(INT_PTR nIndex) { return m_pData[CheckIndex(nIndex)]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_pData[CheckIndex(nIndex)] = newElement; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return m_pData[CheckIndex(nIndex)]; }
    TYPE& ElementAt(INT_PTR nIndex) { return m_pData[CheckIndex(nIndex)]; }
    const TYPE& operator[](INT_PTR nIndex) const { return m_pData[CheckIndex(nIndex)]; }
    TYPE& operator[](INT_PTR nIndex) { return m_pData[CheckIndex(nIndex)]; }

    // The elements in one block; valid until the array next grows, shrinks to 0 or frees.
    const TYPE* GetData() const { return m_pData; }
    TYPE* GetData() { return m_pData; }

    // Sets the element, growing the array first when the index lies beyond its end.
    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
    {
        if (nIndex < 0)
            AfxThrowInvalidArgException();
        if (nIndex < m_nSize) {
            m_pData[nIndex] = newElement;
            return;
        }
        TYPE value(newElement);  // the argument may be one of our own elements
        SetSize(Sum(nIndex, 1));
        m_pData[nIndex] = std::move(value);
    }

    // Appends one element; returns its index.
    INT_PTR Add(ARG_TYPE newElement)
    {
        if (m_nSize < m_nMaxSize) {
            ::new (static_cast<void*>(m_pData + m_nSize)) TYPE(newElement);
        } else {
            TYPE value(newElement);  // the argument may be one of our own elements
            Reserve(Sum(m_nSize, 1));
            ::new (static_cast<void*>(m_pData + m_nSize)) TYPE(std::move(value));
        }
        return m_nSize++;
    }
    INT_PTR Add(TYPE&& newElement) requires std::is_same_v<ARG_TYPE, const TYPE&>
    {
        if (m_nSize < m_nMaxSize) {
            ::new (static_cast<void*>(m_pData + m_nSize)) TYPE(std::move(newElement));
        } else {
            TYPE value(std::move(newElement));
            Reserve(Sum(m_nSize, 1));
            ::new (static_cast<void*>(m_pData + m_nSize)) TYPE(std::move(value));
        }
        return m_nSize++;
    }

    // Appends copies of every element of src; returns the index of the first of them.
    INT_PTR Append(const CArray& src)
    {
        if (&src == this) {
            CArray copy(src);
            return Append(copy);
        }
        INT_PTR nOldSize = m_nSize;
        if (src.m_nSize > 0) {
            Reserve(Sum(m_nSize, src.m_nSize));
            std::uninitialized_copy_n(src.m_pData, src.m_nSize, m_pData + m_nSize);
            m_nSize += src.m_nSize;
        }
        return nOldSize;
    }

    // Makes this array an element-by-element copy of src.
    void Copy(const CArray& src)
    {
        if (&src == this)
            return;
        SetSize(src.m_nSize);
        std::copy_n(src.m_pData, src.m_nSize, m_pData);
    }

    // Inserts nCount copies of the element at nIndex (beyond the end: the array grows to
    // nIndex first).
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1)
    {
        if (nIndex < 0 || nCount < 0)
            AfxThrowInvalidArgException();
        if (nCount == 0)
            return;
        TYPE value(newElement);  // the argument may be one of our own elements
        OpenGap(nIndex, nCount);
        std::fill_n(m_pData + nIndex, nCount, value);
    }

    // Inserts copies of every element of the other array at nStartIndex.
    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray)
    {
        if (pNewArray == nullptr || nStartIndex < 0)
            AfxThrowInvalidArgException();
        if (pNewArray == this) {
            CArray copy(*this);
            InsertAt(nStartIndex, &copy);
            return;
        }
        INT_PTR nCount = pNewArray->m_nSize;
        if (nCount == 0)
            return;
        OpenGap(nStartIndex, nCount);
        std::copy_n(pNewArray->m_pData, nCount, m_pData + nStartIndex);
    }

    // Removes nCount elements from nIndex on; the range must lie inside the array.
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1)
    {
        if (nIndex < 0 || nCount < 0 || nIndex > m_nSize - nCount)
            AfxThrowInvalidArgException();
        if (nCount == 0)
            return;
        std::move(m_pData + nIndex + nCount, m_pData + m_nSize, m_pData + nIndex);
        std::destroy_n(m_pData + m_nSize - nCount, nCount);
        m_nSize -= nCount;
    }

private:
    INT_PTR CheckIndex(INT_PTR nIndex) const
    {
        if (static_cast<std::size_t>(nIndex) >= static_cast<std::size_t>(m_nSize))
            AfxThrowInvalidArgException();
        return nIndex;
    }

    static INT_PTR Sum(INT_PTR a, INT_PTR b)
    {
        if (b > PTRDIFF_MAX - a)
            AfxThrowMemoryException();
        return a + b;
    }

    // Makes sure that nNeeded elements fit without reallocating.
    void Reserve(INT_PTR nNeeded)
    {
        if (nNeeded <= m_nMaxSize)
            return;
        INT_PTR nStep = m_nGrowBy > 0 ? m_nGrowBy : 4;
        nStep = std::max(nStep, m_nSize / 2);
        INT_PTR nNewMax = m_nMaxSize <= PTRDIFF_MAX - nStep ? m_nMaxSize + nStep : PTRDIFF_MAX;
        Reallocate(std::max(nNeeded, nNewMax));
    }

    // Moves the elements into new storage for nNewMax elements.
    void Reallocate(INT_PTR nNewMax)
    {
        TYPE* pNew = Allocate(nNewMax);
        try {
            if constexpr (std::is_nothrow_move_constructible_v<TYPE> || !std::is_copy_constructible_v<TYPE>)
                std::uninitialized_move_n(m_pData, m_nSize, pNew);
            else
                std::uninitialized_copy_n(m_pData, m_nSize, pNew);
        } catch (...) {
            Deallocate(pNew, nNewMax);
            throw;
        }
        std::destroy_n(m_pData, m_nSize);
        Deallocate(m_pData, m_nMaxSize);
        m_pData = pNew;
        m_nMaxSize = nNewMax;
    }

    // Makes room for nCount elements at nIndex; the slots of the gap hold valid elements
    // whose values the caller then assigns.
    void OpenGap(INT_PTR nIndex, INT_PTR nCount)
    {
        INT_PTR nOldSize = m_nSize;
        if (nIndex >= nOldSize) {
            SetSize(Sum(nIndex, nCount));
            return;
        }
        SetSize(Sum(nOldSize, nCount));
        std::move_backward(m_pData + nIndex, m_pData + nOldSize, m_pData + nOldSize + nCount);
    }

    static TYPE* Allocate(INT_PTR nCount)
    {
        if (static_cast<std::size_t>(nCount) > static_cast<std::size_t>(PTRDIFF_MAX) / sizeof(TYPE))
            AfxThrowMemoryException();
        try {
            return std::allocator<TYPE>().allocate(static_cast<std::size_t>(nCount));
        } catch (const std::bad_alloc&) {
            AfxThrowMemoryException();
        }
    }

    static void Deallocate(TYPE* pData, INT_PTR nCount)
    {
        if (pData != nullptr)
            std::allocator<TYPE>().deallocate(pData, static_cast<std::size_t>(nCount));
    }

    void Release() noexcept
    {
        std::destroy_n(m_pData, m_nSize);
        Deallocate(m_pData, m_nMaxSize);
        m_pData = nullptr;
        m_nSize = 0;
        m_nMaxSize = 0;
    }

    void Steal(CArray& src) noexcept
    {
        m_pData = src.m_pData;
        m_nSize = src.m_nSize;
        m_nMaxSize = src.m_nMaxSize;
        m_nGrowBy = src.m_nGrowBy;
        src.m_pData = nullptr;
        src.m_nSize = 0;
        src.m_nMaxSize = 0;
    }

    TYPE* m_pData = nullptr;
    INT_PTR m_nSize = 0;     // elements in use
    INT_PTR m_nMaxSize = 0;  // elements the storage holds
    INT_PTR m_nGrowBy = 0;   // smallest growth step; 0 = the array's own choice
};

class CByteArray : public CArray<BYTE, BYTE> {};
class CWordArray : public CArray<WORD, WORD> {};
class CDWordArray : public CArray<DWORD, DWORD> {};
class CUIntArray : public CArray<UINT, UINT> {};
class CPtrArray : public CArray<void*, void*> {};
class CObArray : public CArray<CObject*, CObject*> {};
class CStringArray : public CArray<CString, const CString&> {};

// A pointer array over CPtrArray or CObArray (or a class derived from them) whose elements
// are handed in and out as TYPE. The pointers must be of classes whose base lies at the
// start of the object (single inheritance), as the element references are reinterpreted.
template <class BASE_CLASS, class TYPE> class CTypedPtrArray : public BASE_CLASS {
public:
    using BASE_CLASS::BASE_CLASS;

    TYPE GetAt(INT_PTR nIndex) const { return static_cast<TYPE>(BASE_CLASS::GetAt(nIndex)); }
    TYPE& ElementAt(INT_PTR nIndex) { return reinterpret_cast<TYPE&>(BASE_CLASS::ElementAt(nIndex)); }
    TYPE operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
    void SetAt(INT_PTR nIndex, TYPE ptr) { BASE_CLASS::SetAt(nIndex, ptr); }
    void SetAtGrow(INT_PTR nIndex, TYPE newElement) { BASE_CLASS::SetAtGrow(nIndex, newElement); }
    INT_PTR Add(TYPE newElement) { return BASE_CLASS::Add(newElement); }
    INT_PTR Append(const CTypedPtrArray& src) { return BASE_CLASS::Append(src); }
    void Copy(const CTypedPtrArray& src) { BASE_CLASS::Copy(src); }
    void InsertAt(INT_PTR nIndex, TYPE newElement, INT_PTR nCount = 1)
    {
        BASE_CLASS::InsertAt(nIndex, newElement, nCount);
    }
    void InsertAt(INT_PTR nStartIndex, const CTypedPtrArray* pNewArray)
    {
        BASE_CLASS::InsertAt(nStartIndex, pNewArray);
    }
    const TYPE* GetData() const { return reinterpret_cast<const TYPE*>(BASE_CLASS::GetData()); }
    TYPE* GetData() { return reinterpret_cast<TYPE*>(BASE_CLASS::GetData()); }
};
