#pragma once

// Test-only: forgets every singleton of the services (closing their
// databases), so each test case starts from the files it prepared. The
// running application never calls it; its singletons live until the
// process ends. Call it with no task running on the input-output worker.
void ResetServicesForTesting();
