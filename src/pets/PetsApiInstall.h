#pragma once
// The pets' link installers, one per topic file; installPetsApi() calls each once.
struct PetsApi;
