// Shared set-up for the page's unit tests.
export {};
