// Template and control ids of the animal's Genotype page (resources/animal/AnimalGeneticsPage.rc).
// Its six genotype edits carry the breed database's control ids (lookup/ids/LookupDialogs.h),
// through which the linked-field table binds them.
#pragma once

#define IDD_ANIMAL_GENETICS_PAGE 912

#define IDC_ANIMAL_PHENOTYPE 41213
#define IDC_ANIMAL_GENETICS_CONFIGURE 41214
#define IDC_ANIMAL_GENETICS_LOAD_BREED_DEFAULT 41215
#define IDC_ANIMAL_GENETICS_SAVE_BREED_DEFAULT 41216
#define IDC_ANIMAL_GENETICS_SELECT 41217
#define IDC_ANIMAL_GENETICS_VERIFY_PARENTS 41218
#define IDC_ANIMAL_GENETICS_VERIFY_FIELDS 41219
