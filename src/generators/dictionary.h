// Word dictionaries in AppDir + "Dic".
#pragma once

#include <array>

#include "generators/generator_controls.h"

namespace tornelle {

extern const std::array<TextView, 81> SampleDictionaryLines;

// Loads Dic/<name> (falling back to sample.dic when it does not exist);
// afterwards `name` and DicName name the file that was used. Returns whether
// that file was read (when not, no words are in use).
bool Dic_Load(GeneratorContext ctx, Text& name);

// Loads the dictionary selected in File1 and confirms it, or says that it
// could not be read.
void Dic_Set(GeneratorContext ctx);

}  // namespace tornelle
