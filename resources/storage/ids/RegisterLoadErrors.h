// String-table ids of the database document's and the registers' load errors and of the
// messages of loading and saving a database (resources/storage/RegisterLoadErrors.rc).
#pragma once

#define IDS_LOADERR_INVALID_CLUSTER         8007
#define IDS_LOADERR_REG_PARAMS              8015
#define IDS_LOADERR_REG_DATA                8016
#define IDS_LOADERR_CLUSTER_EXPECTED        8032
#define IDS_LOADERR_REG_EXPECTED            8055
#define IDS_LOADERR_REGDOC_EXPECTED         8056
#define IDS_LOADERR_TRANSIENT_EXPECTED      8061
#define IDS_LOADERR_CLUSTER_FORMAT          8073
#define IDS_LOADERR_REG_FORMAT              8098
#define IDS_LOADERR_REGDOC_FORMAT           8099
#define IDS_LOADERR_TRANSIENT_FORMAT        8104

#define IDS_PROGRESS_LOADING                2000
#define IDS_PROGRESS_SAVING                 2001

// The class library's document prompts.
#define AFX_IDP_INVALID_FILENAME            0xF100
#define AFX_IDP_FAILED_TO_OPEN_DOC          0xF101
#define AFX_IDP_FAILED_TO_SAVE_DOC          0xF102
#define AFX_IDP_FAILED_INVALID_FORMAT       0xF120
#define AFX_IDP_FAILED_INVALID_PATH         0xF121
#define AFX_IDP_FAILED_DISK_FULL            0xF122
#define AFX_IDP_FAILED_ACCESS_READ          0xF123
#define AFX_IDP_FAILED_ACCESS_WRITE         0xF124
#define AFX_IDP_FAILED_IO_ERROR_READ        0xF125
#define AFX_IDP_FAILED_IO_ERROR_WRITE       0xF126
