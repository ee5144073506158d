#pragma once

// Doubly linked lists: CList and the named lists built on it.
//
// A POSITION names one node; it stays valid until that node is removed, whatever else is
// added or removed. Nodes come from blocks of the size given to the constructor (10 by
// default). Asking for the head or tail of an empty list, or passing a NULL POSITION where
// a node is needed, raises CInvalidArgException.
//
// Removing while iterating: GetNext moves the position on before it returns, so the node it
// returned may be removed with the position saved before the call:
//     for (POSITION pos = list.GetHeadPosition(); pos != NULL;) {
//         POSITION here = pos;
//         if (ShouldGo(list.GetNext(pos)))
//             list.RemoveAt(here);
//     }

#include "platform/base/CollectionHelpers.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <new>
#include <utility>

template <class TYPE, class ARG_TYPE = const TYPE&> class CList : public CObject {
public:
    typedef TYPE BASE_TYPE;
    typedef ARG_TYPE BASE_ARG_TYPE;

    explicit CList(INT_PTR nBlockSize = 10) noexcept : m_pool(nBlockSize) {}
    CList(const CList& src) : CObject(), m_pool(src.m_pool.GetBlockSize())
    {
        try {
            AddTail(&src);
        } catch (...) {
            RemoveAll();
            throw;
        }
    }
    CList(CList&& src) noexcept : CObject(), m_pool(src.m_pool.GetBlockSize()) { Swap(src); }
    CList& operator=(const CList& src)
    {
        if (this != &src) {
            RemoveAll();
            AddTail(&src);
        }
        return *this;
    }
    CList& operator=(CList&& src) noexcept
    {
        if (this != &src) {
            RemoveAll();
            Swap(src);
        }
        return *this;
    }
    ~CList() { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    TYPE& GetHead() { return Existing(m_pNodeHead)->data; }
    const TYPE& GetHead() const { return Existing(m_pNodeHead)->data; }
    TYPE& GetTail() { return Existing(m_pNodeTail)->data; }
    const TYPE& GetTail() const { return Existing(m_pNodeTail)->data; }

    // Removes the first (last) element and returns it.
    TYPE RemoveHead()
    {
        CNode* pNode = Existing(m_pNodeHead);
        TYPE value(std::move(pNode->data));
        Unlink(pNode);
        return value;
    }
    TYPE RemoveTail()
    {
        CNode* pNode = Existing(m_pNodeTail);
        TYPE value(std::move(pNode->data));
        Unlink(pNode);
        return value;
    }

    POSITION AddHead(ARG_TYPE newElement) { return ToPosition(Link(NewNode(newElement), nullptr, m_pNodeHead)); }
    POSITION AddTail(ARG_TYPE newElement) { return ToPosition(Link(NewNode(newElement), m_pNodeTail, nullptr)); }

    // Adds copies of the other list's elements, in their order, before the head (after the
    // tail).
    void AddHead(const CList* pNewList)
    {
        if (pNewList == nullptr)
            AfxThrowInvalidArgException();
        if (pNewList == this) {
            CList copy(*this);
            AddHead(&copy);
            return;
        }
        for (CNode* pNode = pNewList->m_pNodeTail; pNode != nullptr; pNode = pNode->pPrev)
            Link(CopyNode(pNode->data), nullptr, m_pNodeHead);
    }
    void AddTail(const CList* pNewList)
    {
        if (pNewList == nullptr)
            AfxThrowInvalidArgException();
        if (pNewList == this) {
            CList copy(*this);
            AddTail(&copy);
            return;
        }
        for (CNode* pNode = pNewList->m_pNodeHead; pNode != nullptr; pNode = pNode->pNext)
            Link(CopyNode(pNode->data), m_pNodeTail, nullptr);
    }

    void RemoveAll() noexcept
    {
        for (CNode* pNode = m_pNodeHead; pNode != nullptr;) {
            CNode* pNext = pNode->pNext;
            pNode->~CNode();
            pNode = pNext;
        }
        m_pNodeHead = m_pNodeTail = nullptr;
        m_nCount = 0;
        m_pool.FreeAll();
    }

    POSITION GetHeadPosition() const { return ToPosition(m_pNodeHead); }
    POSITION GetTailPosition() const { return ToPosition(m_pNodeTail); }

    // The element at rPosition; rPosition moves to the next (previous) node, NULL at the end.
    TYPE& GetNext(POSITION& rPosition)
    {
        CNode* pNode = FromPosition(rPosition);
        rPosition = ToPosition(pNode->pNext);
        return pNode->data;
    }
    const TYPE& GetNext(POSITION& rPosition) const
    {
        CNode* pNode = FromPosition(rPosition);
        rPosition = ToPosition(pNode->pNext);
        return pNode->data;
    }
    TYPE& GetPrev(POSITION& rPosition)
    {
        CNode* pNode = FromPosition(rPosition);
        rPosition = ToPosition(pNode->pPrev);
        return pNode->data;
    }
    const TYPE& GetPrev(POSITION& rPosition) const
    {
        CNode* pNode = FromPosition(rPosition);
        rPosition = ToPosition(pNode->pPrev);
        return pNode->data;
    }

    TYPE& GetAt(POSITION position) { return FromPosition(position)->data; }
    const TYPE& GetAt(POSITION position) const { return FromPosition(position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { FromPosition(pos)->data = newElement; }
    void RemoveAt(POSITION position) { Unlink(FromPosition(position)); }

    // Inserts before (after) the node; a NULL position inserts at the head (tail).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement)
    {
        if (position == nullptr)
            return AddHead(newElement);
        CNode* pOld = FromPosition(position);
        return ToPosition(Link(NewNode(newElement), pOld->pPrev, pOld));
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement)
    {
        if (position == nullptr)
            return AddTail(newElement);
        CNode* pOld = FromPosition(position);
        return ToPosition(Link(NewNode(newElement), pOld, pOld->pNext));
    }

    // The first node after startAfter (from the head when NULL) equal to the value, or NULL.
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const
    {
        CNode* pNode = startAfter == nullptr ? m_pNodeHead : FromPosition(startAfter)->pNext;
        for (; pNode != nullptr; pNode = pNode->pNext) {
            if (CompareElements(&pNode->data, &searchValue))
                return ToPosition(pNode);
        }
        return nullptr;
    }

    // The node at the zero-based index, or NULL when the index lies outside the list.
    POSITION FindIndex(INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nCount)
            return nullptr;
        CNode* pNode = m_pNodeHead;
        while (nIndex-- > 0)
            pNode = pNode->pNext;
        return ToPosition(pNode);
    }

private:
    struct CNode {
        template <class ARG> explicit CNode(ARG&& value) : data(std::forward<ARG>(value)) {}

        CNode* pNext = nullptr;
        CNode* pPrev = nullptr;
        TYPE data;
    };

    static POSITION ToPosition(CNode* pNode) { return reinterpret_cast<POSITION>(pNode); }
    static CNode* FromPosition(POSITION position)
    {
        if (position == nullptr)
            AfxThrowInvalidArgException();
        return reinterpret_cast<CNode*>(position);
    }
    static CNode* Existing(CNode* pNode)
    {
        if (pNode == nullptr)
            AfxThrowInvalidArgException();
        return pNode;
    }

    template <class ARG> CNode* MakeNode(ARG&& value)
    {
        void* pRaw = m_pool.Take();
        try {
            return ::new (pRaw) CNode(std::forward<ARG>(value));
        } catch (...) {
            m_pool.Give(pRaw);
            throw;
        }
    }
    CNode* NewNode(ARG_TYPE value) { return MakeNode(value); }
    CNode* CopyNode(const TYPE& value) { return MakeNode(value); }

    // Links the node between two neighbours (NULL at the ends).
    CNode* Link(CNode* pNode, CNode* pPrev, CNode* pNext) noexcept
    {
        pNode->pPrev = pPrev;
        pNode->pNext = pNext;
        (pPrev != nullptr ? pPrev->pNext : m_pNodeHead) = pNode;
        (pNext != nullptr ? pNext->pPrev : m_pNodeTail) = pNode;
        ++m_nCount;
        return pNode;
    }

    void Unlink(CNode* pNode) noexcept
    {
        (pNode->pPrev != nullptr ? pNode->pPrev->pNext : m_pNodeHead) = pNode->pNext;
        (pNode->pNext != nullptr ? pNode->pNext->pPrev : m_pNodeTail) = pNode->pPrev;
        pNode->~CNode();
        m_pool.Give(pNode);
        if (--m_nCount == 0)
            RemoveAll();  // give the memory back
    }

    void Swap(CList& other) noexcept
    {
        m_pool.Swap(other.m_pool);
        std::swap(m_pNodeHead, other.m_pNodeHead);
        std::swap(m_pNodeTail, other.m_pNodeTail);
        std::swap(m_nCount, other.m_nCount);
    }

    CollectionDetail::CNodePool<CNode> m_pool;
    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    INT_PTR m_nCount = 0;
};

class CPtrList : public CList<void*, void*> {
public:
    using CList::CList;
};

class CObList : public CList<CObject*, CObject*> {
public:
    using CList::CList;
};

class CStringList : public CList<CString, const CString&> {
public:
    using CList::CList;
};

// A list over CPtrList or CObList whose elements are handed in and out as TYPE. The
// pointers must be of classes whose base lies at the start of the object (single
// inheritance), as the element references are reinterpreted.
template <class BASE_CLASS, class TYPE> class CTypedPtrList : public BASE_CLASS {
public:
    using BASE_CLASS::BASE_CLASS;

    TYPE& GetHead() { return reinterpret_cast<TYPE&>(BASE_CLASS::GetHead()); }
    TYPE GetHead() const { return static_cast<TYPE>(BASE_CLASS::GetHead()); }
    TYPE& GetTail() { return reinterpret_cast<TYPE&>(BASE_CLASS::GetTail()); }
    TYPE GetTail() const { return static_cast<TYPE>(BASE_CLASS::GetTail()); }
    TYPE RemoveHead() { return static_cast<TYPE>(BASE_CLASS::RemoveHead()); }
    TYPE RemoveTail() { return static_cast<TYPE>(BASE_CLASS::RemoveTail()); }
    POSITION AddHead(TYPE newElement) { return BASE_CLASS::AddHead(newElement); }
    POSITION AddTail(TYPE newElement) { return BASE_CLASS::AddTail(newElement); }
    void AddHead(const CTypedPtrList* pNewList) { BASE_CLASS::AddHead(pNewList); }
    void AddTail(const CTypedPtrList* pNewList) { BASE_CLASS::AddTail(pNewList); }
    TYPE& GetNext(POSITION& rPosition) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetNext(rPosition)); }
    TYPE GetNext(POSITION& rPosition) const { return static_cast<TYPE>(BASE_CLASS::GetNext(rPosition)); }
    TYPE& GetPrev(POSITION& rPosition) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetPrev(rPosition)); }
    TYPE GetPrev(POSITION& rPosition) const { return static_cast<TYPE>(BASE_CLASS::GetPrev(rPosition)); }
    TYPE& GetAt(POSITION position) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetAt(position)); }
    TYPE GetAt(POSITION position) const { return static_cast<TYPE>(BASE_CLASS::GetAt(position)); }
    void SetAt(POSITION pos, TYPE newElement) { BASE_CLASS::SetAt(pos, newElement); }
    POSITION InsertBefore(POSITION position, TYPE newElement) { return BASE_CLASS::InsertBefore(position, newElement); }
    POSITION InsertAfter(POSITION position, TYPE newElement) { return BASE_CLASS::InsertAfter(position, newElement); }
};
