/*
 * Checks the run-time class information that the DECLARE and IMPLEMENT macros give a class:
 * creation by name, kind tests along the base classes, and checked casts. The three small classes
 * stand for the three levels of support, from type information alone, through creation, to
 * serialization.
 */
#include "platform/base/Object.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class CAnimalBase : public CObject {
    DECLARE_DYNAMIC(CAnimalBase)
};

class CCavy : public CAnimalBase {
    DECLARE_SERIAL(CCavy)
public:
    // A value other than zero shows that creation by name ran the constructor.
    int m_weight = 850;
};

class CLitter : public CObject {
    DECLARE_DYNCREATE(CLitter)
};

}  // namespace

// Each class needs the IMPLEMENT macro that matches its DECLARE macro, with its direct base named.
IMPLEMENT_DYNAMIC(CAnimalBase, CObject)
IMPLEMENT_SERIAL(CCavy, CAnimalBase, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_DYNCREATE(CLitter, CObject)

TEST(RuntimeClass, CreateByName)
{
    std::unique_ptr<CObject> cavy(CRuntimeClass::CreateObject("CCavy"));
    ASSERT_TRUE(cavy);
    EXPECT_EQ(cavy->GetRuntimeClass(), RUNTIME_CLASS(CCavy));
    EXPECT_EQ(static_cast<CCavy*>(cavy.get())->m_weight, 850);

    std::unique_ptr<CObject> litter(RUNTIME_CLASS(CLitter)->CreateObject());
    ASSERT_TRUE(litter);
    EXPECT_STREQ(litter->GetRuntimeClass()->m_lpszClassName, "CLitter");

    // Known but not creatable, and unknown names, give nothing.
    EXPECT_EQ(CRuntimeClass::FromName("CAnimalBase"), RUNTIME_CLASS(CAnimalBase));
    // The class is found by name, but DECLARE_DYNAMIC gives no way to create an object.
    EXPECT_EQ(CRuntimeClass::CreateObject("CAnimalBase"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("CNoSuchClass"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(nullptr), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("CObject"), RUNTIME_CLASS(CObject));
}

TEST(RuntimeClass, KindAndSchema)
{
    CCavy cavy;
    CLitter litter;
    EXPECT_TRUE(cavy.IsKindOf(RUNTIME_CLASS(CCavy)));
    EXPECT_TRUE(cavy.IsKindOf(RUNTIME_CLASS(CAnimalBase)));
    EXPECT_TRUE(cavy.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(cavy.IsKindOf(RUNTIME_CLASS(CLitter)));
    EXPECT_FALSE(litter.IsKindOf(RUNTIME_CLASS(CAnimalBase)));

    EXPECT_TRUE(cavy.IsSerializable());
    EXPECT_FALSE(litter.IsSerializable());
    // The schema keeps the versionable flag together with the number 2.
    EXPECT_EQ(RUNTIME_CLASS(CCavy)->m_wSchema, VERSIONABLE_SCHEMA | 2);
    EXPECT_EQ(RUNTIME_CLASS(CCavy)->m_nObjectSize, static_cast<int>(sizeof(CCavy)));
    EXPECT_EQ(RUNTIME_CLASS(CCavy)->m_pBaseClass, RUNTIME_CLASS(CAnimalBase));

    CObject* asObject = &cavy;
    EXPECT_EQ(DYNAMIC_DOWNCAST(CAnimalBase, asObject), &cavy);
    // A cast to an unrelated class gives null, and so does a null pointer.
    EXPECT_EQ(DYNAMIC_DOWNCAST(CLitter, asObject), nullptr);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CLitter, static_cast<CObject*>(nullptr)), nullptr);
    EXPECT_EQ(STATIC_DOWNCAST(CCavy, asObject), &cavy);
}
