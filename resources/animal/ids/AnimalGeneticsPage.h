// Ids of the animal's genetics (resources/animal/AnimalGeneticsPage.rc): the Genotype page and the
// analyses of the Tools menu.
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

// The animal's Tools menu, "Mendelian Genetics" submenu: the genetic analyses.
#define ID_ANIMAL_COVARIANCE_RELATIVES 35285
#define ID_ANIMAL_COVARIANCE_TRAITS 35286
#define ID_ANIMAL_GENE_FREQ_ANALYSIS 35288
#define ID_ANIMAL_GENE_PROB_ANALYSIS 35289
