// What a process of this compiler costs to start and end, the measure the game's own start is held to.
int main() {}
