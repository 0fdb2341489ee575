// Where a subtree dragged in a CEditTreeCtrl would land, relative to the item under the cursor.
#pragma once

enum EDropHint {
    DROP_BELOW = 0,  // right after the target under its parent; no target: after the last top-level item
    DROP_ABOVE = 1,  // right before the target under its parent
    DROP_CHILD = 2,  // as the target's last child
    DROP_NONE = 3,   // no drop possible here
};
