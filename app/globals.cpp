// The game's exported globals live here.
