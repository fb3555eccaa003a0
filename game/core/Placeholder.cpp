// Defines a single global integer, initialised to zero.
int stilt_game_placeholder = 0;
