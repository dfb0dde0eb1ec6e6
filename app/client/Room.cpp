/*
 * Resets the selection by assigning a fresh Room, so every field returns to its declared default.
 */
#include "app/client/Room.h"

void Room::Clear() { *this = Room{}; }
