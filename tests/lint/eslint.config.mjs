// ESLint's recommended rules over every JavaScript file of tage, each with the globals of
// where it runs. The page's sources are ES modules that get what they need by import or as
// an argument, and see the browser's globals alone; the worker's source sees a worker's,
// and the service worker, a classic script, a service worker's.
import js from '@eslint/js';
import globals from 'globals';

export default [
  js.configs.recommended,
  {
    files: ['web/src/**/*.js'],
    ignores: ['web/src/worker.js'],
    languageOptions: { sourceType: 'module', globals: globals.browser },
  },
  {
    files: ['web/src/worker.js'],
    languageOptions: { sourceType: 'module', globals: globals.worker },
  },
  {
    files: ['web/sw.js'],
    languageOptions: { sourceType: 'script', globals: globals.serviceworker },
  },
  {
    files: ['packaging/**/*.js'],
    languageOptions: { sourceType: 'commonjs', globals: globals.node },
  },
  {
    files: ['packaging/**/*.mjs'],
    languageOptions: { globals: globals.node },
  },
  {
    // The tests run in Node.js; the browser tests hand functions to the page to run there.
    files: ['tests/**/*.mjs'],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
];
