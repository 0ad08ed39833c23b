/*
 * Turns the logged-in user, the selected row's user, the read-only state and the user count into
 * the window's enabled controls.
 */
#include "userwindowrules.h"

namespace UserWindowRules {

TControls Controls(int loggedInUser, int rowUser, bool readOnly, int userCount)
{
    const bool owner = loggedInUser == OwnerUserNo;
    const bool ownRow = loggedInUser == rowUser;
    const bool rowIsOwner = rowUser == OwnerUserNo;
    // On the owner's own row the rights controls stay off.
    return {
        .New = owner && !readOnly && userCount < MaxUsers,
        .Modify = (ownRow || owner) && !readOnly,
        .Password = ownRow || owner,
        .StoreRights = owner && !rowIsOwner && !readOnly,
        .RightBoxes = owner && !rowIsOwner,
    };
}

} // namespace UserWindowRules
