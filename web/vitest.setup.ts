// Shared set-up for the page's unit tests: the stand-ins for what jsdom lacks, installed once.
import { pasangAnimasiPalsu } from "./src/testing/animasiPalsu";

// jsdom has no canvas renderer: the animation player is a silent stand-in (a test of the
// player itself mocks it again with its own spy).
vi.mock("@lottiefiles/dotlottie-web", () => import("./src/testing/lottiePalsu"));

pasangAnimasiPalsu();
