// ESLint over every JavaScript file git holds (scripts/static_checks.sh runs it from the
// repository's root): the recommended rules, with the globals of the side each file runs
// on, named by its folder: the pages' (page/), a worker's (worker/), none but the
// language's (shared/, which either imports). The Emscripten libraries
// (emscripten_library/) are scripts whose functions Emscripten copies into the
// programs' glue, where its own names are in scope.
import js from '@eslint/js';
import globals from 'globals';

export default [
  js.configs.recommended,
  {
    languageOptions: { ecmaVersion: 2024, sourceType: 'module', globals: {} },
  },
  {
    files: ['web/page/*.js'],
    languageOptions: { globals: globals.browser },
  },
  {
    files: ['web/worker/*.js'],
    languageOptions: { globals: globals.worker },
  },
  {
    files: ['web/page/early_keys.js', 'web/page/script_errors.js',
            'web/page/service_worker_registration.js'],
    languageOptions: { sourceType: 'script' },
  },
  {
    files: ['web/service_worker.js'],
    languageOptions: { sourceType: 'script', globals: globals.serviceworker },
  },
  {
    files: ['web/emscripten_library/*.js'],
    languageOptions: { sourceType: 'script' },
    // Emscripten's names, and the library's own, which name each other by their keys.
    rules: { 'no-undef': 'off' },
  },
  {
    files: ['tests/**/*.mjs', 'bench/**/*.mjs', 'web/eslint.config.js'],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
];
