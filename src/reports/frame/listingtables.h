#pragma once

#include <initializer_list>

class TTable;

// The drop step of every listing: closes and deletes each temporary table on its own and
// gives up the reservation of its name. A table that cannot be deleted is logged and the
// later ones are dropped all the same; a table never created is skipped.
void DropListingTables(std::initializer_list<TTable *> tables);
