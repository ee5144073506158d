// Ids of the tool-bar tests' own resources (ToolBarTest.rc).
#pragma once

#define IDR_TEST_BAR 9101
#define IDR_TEST_BAR_NO_PICTURES 9102
#define ID_TB_ONE 41001
#define ID_TB_TWO 41002
#define ID_TB_THREE 41003
#define ID_TB_FOUR 41004
