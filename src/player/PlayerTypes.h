#pragma once

/// Content names of the diver's components: movement, player triggers, catching, bags and the deep dive.
void RegisterPlayerTypes();
