#pragma once

#include <QIcon>

// The program's own icon, the open book of its logo, in the sizes title bars and task lists
// ask for.
QIcon ProgramIcon();
