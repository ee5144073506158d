// Dialog and control ids of the accounts' dialogs (resources/acct/AcctDialogs.rc).
#pragma once

// Configure Accounts (the breeding database's accounts setup).
#define IDD_ACCT_CONFIG 900
#define IDC_ACCT_CONFIG_AUTO_NUMBERS 41000
#define IDC_ACCT_CONFIG_NEXT_NUMBER 41001
#define IDC_ACCT_CONFIG_VAT_ENABLE 41002
#define IDC_ACCT_CONFIG_VAT_NUMBER 41003

// One VAT code.
#define IDD_VAT_CODE 1004
#define IDC_VAT_CODE_CODE 41712
#define IDC_VAT_CODE_RATE 41713
