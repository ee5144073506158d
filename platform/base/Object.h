// CObject and run-time class records: class names, dynamic creation by name, IsKindOf and the
// serialization hooks.
#pragma once

#include "platform/base/Types.h"

class CArchive;
class CObject;

// Schema number flag: the class reads older schemas itself.
constexpr UINT VERSIONABLE_SCHEMA = 0x80000000u;

struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                   // 0xFFFF for classes that are not serializable
    CObject* (*m_pfnCreateObject)();  // null for classes that cannot be created by name
    CRuntimeClass* m_pBaseClass;      // null for CObject
    CRuntimeClass* m_pNextClass;      // registration list

    // A new object of this class, or null when the class cannot be created by name.
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

    // The registered class with this name, or null. Classes register when the code that
    // implements them is linked into the program.
    static CRuntimeClass* FromName(const char* lpszClassName);
    // A new object of the registered class with this name, or null.
    static CObject* CreateObject(const char* lpszClassName);
};

// Adds a class to the list that FromName searches; used by the IMPLEMENT_ macros.
struct CRuntimeClassRegistration {
    explicit CRuntimeClassRegistration(CRuntimeClass* pClass);
};

class CObject {
public:
    virtual ~CObject() = default;

    virtual CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    BOOL IsSerializable() const;

    virtual void Serialize(CArchive& ar);
    // Adds to the archive's byte count what Serialize would write; by default nothing.
    virtual void CountSerializedBytes(CArchive& ar);
    virtual void AssertValid() const {}

    static CRuntimeClass classCObject;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                                                                                    \
public:                                                                                                                \
    static CRuntimeClass class##class_name;                                                                            \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                                                                  \
    DECLARE_DYNAMIC(class_name)                                                                                        \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define PEDIVAR_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                                   \
    CRuntimeClass class_name::class##class_name = {#class_name, static_cast<int>(sizeof(class_name)), wSchema,         \
                                                   pfnNew,      RUNTIME_CLASS(base_class_name),       nullptr};        \
    static const CRuntimeClassRegistration pedivarRegistration_##class_name(RUNTIME_CLASS(class_name));                \
    CRuntimeClass* class_name::GetRuntimeClass() const                                                                 \
    {                                                                                                                  \
        return RUNTIME_CLASS(class_name);                                                                              \
    }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                                                 \
    PEDIVAR_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                                               \
    CObject* class_name::CreateObject()                                                                                \
    {                                                                                                                  \
        return new class_name;                                                                                         \
    }                                                                                                                  \
    PEDIVAR_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                                                         \
    CObject* class_name::CreateObject()                                                                                \
    {                                                                                                                  \
        return new class_name;                                                                                         \
    }                                                                                                                  \
    PEDIVAR_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)

// Checked casts: DYNAMIC_DOWNCAST gives null when the object is of another class;
// STATIC_DOWNCAST is for casts known to be right.
template <typename T> T* PedivarDynamicDowncast(CRuntimeClass* pClass, CObject* pObject)
{
    return (pObject && pObject->IsKindOf(pClass)) ? static_cast<T*>(pObject) : nullptr;
}
template <typename T> const T* PedivarDynamicDowncast(CRuntimeClass* pClass, const CObject* pObject)
{
    return (pObject && pObject->IsKindOf(pClass)) ? static_cast<const T*>(pObject) : nullptr;
}
#define DYNAMIC_DOWNCAST(class_name, object) PedivarDynamicDowncast<class_name>(RUNTIME_CLASS(class_name), object)
#define STATIC_DOWNCAST(class_name, object) (static_cast<class_name*>(object))
