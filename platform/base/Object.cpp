/*
 * Keeps run-time class records in a linked list and answers queries by walking it: by name along
 * m_pNextClass, by ancestry along m_pBaseClass. Registration writes the link into the record
 * itself, so a record must be registered only once, or the list would loop.
 */
#include "platform/base/Object.h"

#include <cstring>

CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr, nullptr};

namespace {

// Head of the registration list. Constant-initialised, so registrations made while other
// translation units start up find it ready.
CRuntimeClass* g_firstClass = nullptr;

const CRuntimeClassRegistration registerCObject(&CObject::classCObject);

}  // namespace

CRuntimeClassRegistration::CRuntimeClassRegistration(CRuntimeClass* pClass)
{
    pClass->m_pNextClass = g_firstClass;
    g_firstClass = pClass;
}

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    // The walk starts at this class, so a class counts as derived from itself; a null argument
    // gives FALSE.
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == pBaseClass)
            return TRUE;
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(const char* lpszClassName)
{
    if (!lpszClassName)
        return nullptr;
    // Registration adds at the head, so of two classes with the same name the one registered last
    // is found.
    for (CRuntimeClass* c = g_firstClass; c; c = c->m_pNextClass)
        if (std::strcmp(c->m_lpszClassName, lpszClassName) == 0)
            return c;
    return nullptr;
}

CObject* CRuntimeClass::CreateObject(const char* lpszClassName)
{
    const CRuntimeClass* c = FromName(lpszClassName);
    return c ? c->CreateObject() : nullptr;
}

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &classCObject;
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    // GetRuntimeClass is virtual, so the test uses the record of the object's dynamic class.
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

BOOL CObject::IsSerializable() const
{
    return GetRuntimeClass()->m_wSchema != 0xFFFF ? TRUE : FALSE;
}

void CObject::Serialize(CArchive&) {}

void CObject::CountSerializedBytes(CArchive&) {}
