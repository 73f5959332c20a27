// The greeting sentence, one word picture at a time, over the clouds.
#pragma once

void drawGreetingWords();
void resetGreetingWords(); // clears the 22 uploaded flags
