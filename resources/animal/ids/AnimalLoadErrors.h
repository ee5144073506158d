// String-table ids of the animal register's load errors (resources/animal/AnimalLoadErrors.rc).
#pragma once

#define IDS_LOADERR_ANIMAL_TRANSIENT_EXPECTED 8028
#define IDS_LOADERR_ANIMAL_TRANSIENT_FORMAT 8069
