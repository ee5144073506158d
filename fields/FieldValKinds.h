// The value kinds of record fields. Each kind has its own header with its criteria; this one
// gathers them for the record base, the schema and the packed record form.
#pragma once

#include "fields/BOOLFieldVal.h"
#include "fields/BackrefFieldVal.h"
#include "fields/CurrencyFieldVal.h"
#include "fields/DateFieldVal.h"
#include "fields/FieldVal.h"
#include "fields/IntFieldVal.h"
#include "fields/RefFieldVal.h"
#include "fields/TextFieldVal.h"
#include "fields/TimeOfDayFieldVal.h"
