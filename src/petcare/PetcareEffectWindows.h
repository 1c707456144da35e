#pragma once
// The pet-care popups beside the main windows (the upcoming pets list, the class-up offer): their
// window rows and the links they answer. installPetcareApi calls it; tests call it alone.
void installPetcareEffectWindows();
